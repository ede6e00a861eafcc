#!/usr/bin/env bash
# Alt+M in the real editor: a coloured .ANS chosen in the load browser lands
# at the cursor with its colours, which a paste through a terminal that
# strips ESC could not bring; one Alt+Z takes it back.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

# "AB" bright yellow on blue, then "C" red.
# The only file where the editor runs, so the browser highlights it.
mkdir "$E2E_DIR/art"
printf '\e[1;33;44mAB\e[0m\r\n\e[31mC\e[0m\r\n' >"$E2E_DIR/art/ART.ANS"

e2e_start -C "$E2E_DIR/art" -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
e2e_type "Hi"
e2e_keys Home Down Down Down Right Right Right Right Right
e2e_keys M-m
e2e_wait_for "Insert File:" || e2e_fail "no browser: $(e2e_capture)"
e2e_capture | grep -qF "ART     .ANS" || e2e_fail "the file is not listed: $(e2e_capture)"
e2e_keys Enter
e2e_wait_gone "Insert File:" || e2e_fail "the browser stayed open"
e2e_wait_line 5 "     C" || e2e_fail "the art is not at the cursor: $(e2e_capture | sed -n 1,6p)"
[ "$(e2e_line 4)" = "     AB" ] || e2e_fail "line 4: $(e2e_line 4)"
[ "$(e2e_line 1)" = "Hi" ] || e2e_fail "the art around it changed: $(e2e_line 1)"
escapes=$(e2e_capture_escapes | sed -n 4,5p)
grep -qF $'\e[38;2;255;255;85m\e[48;2;0;0;170mAB' <<<"$escapes" ||
  grep -qF $'\e[38;2;255;255;85;48;2;0;0;170mAB' <<<"$escapes" ||
  e2e_fail "AB is not bright yellow on blue: $(cat -v <<<"$escapes")"
grep -qF $'\e[38;2;170;0;0m' <<<"$(e2e_capture_escapes | sed -n 5p)" || e2e_fail "C is not red"

e2e_keys M-z
for _ in $(seq 100); do [ -z "$(e2e_line 4)" ] && break; sleep 0.05; done
[ -z "$(e2e_line 4)" ] && [ -z "$(e2e_line 5)" ] ||
  e2e_fail "Alt+Z left: $(e2e_capture | sed -n 4,5p)"
[ "$(e2e_line 1)" = "Hi" ] || e2e_fail "Alt+Z took more: $(e2e_line 1)"

e2e_keys M-x
e2e_wait_for "Exit" || e2e_fail "no Exit prompt"
e2e_keys y
e2e_wait_exit || e2e_fail "y did not end the editor"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "cellsmith_insert_file: ok"
