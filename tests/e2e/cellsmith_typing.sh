#!/usr/bin/env bash
# The real editor in a terminal: typed text and function-key characters
# reach the screen as their glyphs in their colours, the status line follows
# the cursor and the mouse, and the Exit prompt ends the program with the
# terminal given back.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

esc=$'\e'
grey="${esc}[38;2;170;170;170m"
on_black="${esc}[48;2;0;0;0m"
light_blue="${esc}[38;2;85;85;255m"
on_grey="${esc}[48;2;170;170;170m"
green="${esc}[38;2;0;170;0m"
bright_green="${esc}[38;2;85;255;85m"

e2e_start -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"

e2e_type "Hello"
e2e_keys F1 F4 F10 Enter
e2e_type "x"
e2e_wait_for "X:▌ 1▐ Y:▌  1▐" || e2e_fail "status line does not follow the cursor"
[ "$(e2e_line 1)" = "Hello░█∙" ] || e2e_fail "first line: $(e2e_line 1)"
[ "$(e2e_line 2)" = "x" ] || e2e_fail "second line: $(e2e_line 2)"

screen=$(e2e_capture_escapes)
grep -qF "${grey}${on_black}Hello░█∙" <<<"$screen" || e2e_fail "typed text not light grey on black"
grep -qF "${light_blue}${on_grey}X:" <<<"$screen" || e2e_fail "status label not light blue on grey"
grep -qF "${light_blue}${on_grey}Cellsmith v1.00ß2" <<<"$screen" || e2e_fail "banner colours"
[ "$(e2e_cursor)" = "1,1,1" ] || e2e_fail "text cursor at $(e2e_cursor)"

# A left click (SGR mouse report, 1-based cell 41, 6) puts the cursor there.
e2e_hex 1b 5b 3c 30 3b 34 31 3b 36 4d
e2e_hex 1b 5b 3c 30 3b 34 31 3b 36 6d
e2e_wait_for "X:▌40▐ Y:▌  5▐" || e2e_fail "a click did not move the cursor"
e2e_type "m"
e2e_wait_for "X:▌41▐" || e2e_fail "typing after the click"
[ "$(e2e_line 6)" = "$(printf '%40sm' '')" ] || e2e_fail "clicked cell: $(e2e_line 6)"

e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
grep -qF "${green}Exit (${bright_green}Y${green}es/${bright_green}N" <<<"$(e2e_capture_escapes)" ||
  e2e_fail "Exit prompt colours"
e2e_keys n
e2e_wait_gone "Exit (Yes" || e2e_fail "prompt not closed by n"
[ "$(e2e_line 1)" = "Hello░█∙" ] || e2e_fail "viewport not restored: $(e2e_line 1)"

e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt the second time"
e2e_keys y
e2e_wait_exit || e2e_fail "y did not end the editor"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
missing=$(e2e_tty_has icanon echo) || e2e_fail "terminal not restored ($missing)"
[ -z "$(ls "$E2E_DIR" | grep -v -e '^pid$' -e '^status$')" ] || e2e_fail "a normal exit left files"
echo "cellsmith_typing: ok"
