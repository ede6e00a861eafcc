#!/usr/bin/env bash
# Pastes in the real editor, as tmux's paste-buffer sends them: an end
# marker inside the pasted text (tmux passes it through) is text, so what
# follows it in the paste is typed rather than run as Alt+X and Y or S; and
# the lines of a paste, which tmux ends with CR, land on lines of their own,
# plain or coloured.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

paste() {
  e2e_tmux set-buffer -b clip -- "$1"
  e2e_tmux paste-buffer -p -b clip -t e2e
}

e2e_start -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"

for command in y s; do
  e2e_keys C-Home Home
  paste $'z\e[201~\ex'"$command"'!'
  e2e_wait_line 1 '!' || e2e_fail "the paste's last character was not typed ($command)"
  [ "$(e2e_line 1 | cut -c1)" = z ] || e2e_fail "the text before the marker is gone: $(e2e_line 1)"
  [ -s "$E2E_DIR/status" ] && e2e_fail "a paste ended the editor ($command)"
  e2e_capture | grep -qF "Exit (Yes" && e2e_fail "a paste opened the Exit prompt ($command)"
  e2e_capture | grep -qF "Cellsmith v1.00" || e2e_fail "the editor is not on show ($command)"
done

# Three lines each, from the fifth line on: plain, then red.
e2e_keys C-Home Home Down Down Down Down
paste $'ab\ncd\nef'
e2e_wait_line 7 "ef" || e2e_fail "plain lines not split: $(e2e_capture | sed -n 5,7p)"
[ "$(e2e_line 5)" = ab ] && [ "$(e2e_line 6)" = cd ] ||
  e2e_fail "plain lines: $(e2e_capture | sed -n 5,7p)"
e2e_keys C-Home Home Down Down Down Down Down Down Down Down Down
paste $'\e[31mRE\nD!\nGO'
e2e_wait_line 12 "GO" || e2e_fail "coloured lines not split: $(e2e_capture | sed -n 10,12p)"
[ "$(e2e_line 10)" = RE ] && [ "$(e2e_line 11)" = D! ] ||
  e2e_fail "coloured lines: $(e2e_capture | sed -n 10,12p)"
grep -qF $'\e[38;2;170;0;0mRE' <<<"$(e2e_capture_escapes)" || e2e_fail "the pasted lines are not red"

e2e_keys M-x
e2e_wait_for "unsaved changes." || e2e_fail "no Exit prompt for the changed art"
e2e_keys y
e2e_wait_exit || e2e_fail "y did not end the editor"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "cellsmith_paste: ok"
