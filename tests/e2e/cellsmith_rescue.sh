#!/usr/bin/env bash
# Ended from outside while holding art, the editor first writes the canvas
# as a binary dump to a new file in its folder: silently on a hang-up, with
# a message on SIGTERM, never over an existing file, and not at all for a
# blank canvas. The terminal is given back each time.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

expect_restored() {
  local missing
  missing=$(e2e_tty_has icanon echo isig) || e2e_fail "$1: terminal not restored ($missing)"
}

start_editor() {
  e2e_start -- "$editor" || e2e_fail "cannot start"
  e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
}

# A hang-up: the art is saved, and nothing is said to a terminal that is gone.
start_editor
e2e_type "art"
e2e_wait_for "X:▌ 3▐" || e2e_fail "typing not shown"
e2e_signal HUP
e2e_wait_exit || e2e_fail "SIGHUP did not end the editor"
[ "$E2E_STATUS" = 129 ] || e2e_fail "SIGHUP: status $E2E_STATUS"
dump="$E2E_DIR/RESCUE.SAV"
[ -f "$dump" ] || e2e_fail "no rescue dump after SIGHUP"
[ "$(stat -c %s "$dump")" = 160 ] || e2e_fail "dump is $(stat -c %s "$dump") bytes, not one line"
[ "$(head -c 6 "$dump" | od -An -tx1 | tr -d ' ')" = "610772077407" ] ||
  e2e_fail "dump does not start with the typed cells"
e2e_capture | grep -qF "RESCUE" && e2e_fail "a message after a hang-up"
expect_restored "SIGHUP"

# SIGTERM: the next free name, and the terminal is told where.
start_editor
e2e_keys F4
e2e_wait_for "X:▌ 1▐" || e2e_fail "F4 not shown"
e2e_signal TERM
e2e_wait_exit || e2e_fail "SIGTERM did not end the editor"
[ "$E2E_STATUS" = 143 ] || e2e_fail "SIGTERM: status $E2E_STATUS"
[ "$(head -c 3 "$dump" | od -An -tx1 | tr -d ' ')" = "610772" ] || e2e_fail "first dump replaced"
[ -f "$E2E_DIR/RESCUE-1.SAV" ] || e2e_fail "no second dump"
e2e_wait_for "RESCUE-1.SAV" 3 || e2e_fail "SIGTERM: the terminal was not told where"
expect_restored "SIGTERM"

# A blank canvas leaves nothing behind.
before=$(ls "$E2E_DIR" | grep -c SAV)
start_editor
e2e_signal TERM
e2e_wait_exit || e2e_fail "SIGTERM did not end the blank editor"
[ "$(ls "$E2E_DIR" | grep -c SAV)" = "$before" ] || e2e_fail "a blank canvas was dumped"
# The editor's folder removed under it: the dump goes to the state folder,
# and the terminal is told where.
gone="$E2E_DIR/gone"
state="$E2E_DIR/state"
mkdir "$gone"
e2e_start -C "$gone" -e XDG_STATE_HOME="$state" -- "$editor" || e2e_fail "cannot start in $gone"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
e2e_type "art"
e2e_wait_for "X:▌ 3▐" || e2e_fail "typing not shown"
rmdir "$gone"
e2e_signal TERM
e2e_wait_exit || e2e_fail "SIGTERM did not end the editor without its folder"
[ "$(stat -c %s "$state/cellsmith/RESCUE.SAV" 2>/dev/null)" = 160 ] ||
  e2e_fail "no dump in the state folder"
e2e_wait_for "unsaved canvas was written to" 3 || e2e_fail "the terminal was not told of the dump"
# The path is longer than the pane is wide.
e2e_capture | tr -d '\n' | grep -qF "$state/cellsmith/RESCUE.SAV" ||
  e2e_fail "the terminal was not told where the dump went"
expect_restored "SIGTERM without a folder"

echo "cellsmith_rescue: ok"
