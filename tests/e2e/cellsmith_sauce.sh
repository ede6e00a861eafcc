#!/usr/bin/env bash
# The real editor in a terminal keeps a file's SAUCE record: Alt+T (Meta-t
# from the terminal) shows the title, author and group the file carries and
# takes a new title, and saving writes the record back after the Ctrl-Z.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

# "Hi", Ctrl-Z, then a 128-byte record: title, author, group, date, size 2,
# character data, ANSI, 80 columns, 1 line, no comments, no flags, font.
pad() { printf "%-${2}s" "$1"; }
work="$E2E_DIR/work"
mkdir "$work"
{
  printf 'Hi\032SAUCE00'
  pad "Old title" 35; pad "kestrel" 20; pad "Blue Tide" 20; printf '19960412'
  printf '\002\000\000\000\001\001\120\000\001\000\000\000\000\000\000\000'
  printf 'IBM VGA'; head -c 15 /dev/zero
} >"$work/art.ans"
[ "$(stat -c %s "$work/art.ans")" = 131 ] || e2e_fail "fixture is not 131 bytes"

e2e_start -C "$work" -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
e2e_keys M-l
e2e_wait_for "art     .ans" || e2e_fail "load dialog does not list the file"
e2e_keys Enter
e2e_wait_for "File:▌art" || e2e_fail "file not loaded"
e2e_keys M-t
e2e_wait_for "Author : kestrel" || e2e_fail "the dialog does not show the author"
e2e_wait_for "Title  : Old title" || e2e_fail "the dialog does not show the title"
for _ in 1 2 3 4 5 6 7 8 9; do e2e_keys BSpace; done
e2e_type "New title"
e2e_keys Enter Enter Enter
e2e_wait_gone "Author :" || e2e_fail "the dialog stays open"
e2e_keys M-s
e2e_wait_for "Save Format" || e2e_fail "no save dialog"
e2e_type "a"
e2e_wait_for "File to Save" || e2e_fail "no name box"
for _ in 1 2 3; do e2e_keys BSpace; done
e2e_type "out"
e2e_keys Enter Enter
saved="$work/out.ans"  # the extension keeps the case of the file loaded
for _ in $(seq 50); do [ -f "$saved" ] && break; sleep 0.1; done
[ -f "$saved" ] || e2e_fail "nothing saved"
e2e_keys M-x
e2e_wait_for "Exit (Yes" || e2e_fail "no Exit prompt"
e2e_type "y"
e2e_wait_exit || e2e_fail "the editor did not end"

size=$(stat -c %s "$saved")
record=$(tail -c 128 "$saved" | head -c 90)  # the texts; numbers follow
[ "${record:0:7}" = "SAUCE00" ] || e2e_fail "no record at the end"
[ "$(tail -c 129 "$saved" | head -c 1 | od -An -tx1 | tr -d ' ')" = "1a" ] || e2e_fail "no Ctrl-Z before the record"
[ "${record:7:35}" = "$(pad "New title" 35)" ] || e2e_fail "title: ${record:7:35}"
[ "${record:42:20}" = "$(pad kestrel 20)" ] || e2e_fail "author: ${record:42:20}"
[ "${record:62:20}" = "$(pad "Blue Tide" 20)" ] || e2e_fail "group: ${record:62:20}"
[ "${record:82:8}" = "19960412" ] || e2e_fail "date: ${record:82:8}"
[ "$size" -gt 129 ] || e2e_fail "saved file is $size bytes"
exit 0
