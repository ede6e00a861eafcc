#!/usr/bin/env bash
# The editor as people run it in tmux inside a 24-row window: 23 rows for
# the pane. The canvas takes the rows above the status line, whose fields
# are on the pane's last rows from the start; Esc closes a dialog with no
# key after it; Enter at each step of the save dialog saves the loaded file
# again in its own format, and the status line says so.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

printf 'Hi\r\n\r\n\r\n\r\n\r\n' >"$E2E_DIR/ART.ANS"
e2e_start -s 80x23 -- "$editor" ART.ANS || e2e_fail "cannot start"
e2e_wait_for "Hi" || e2e_fail "no art on 23 rows"
e2e_capture | grep -qF "enlarge" && e2e_fail "23 rows refused"
e2e_wait_line 22 "X:▌ 0▐ Y:▌  0▐" || e2e_fail "no status fields on row 22: $(e2e_line 22)"
e2e_line 23 | grep -qF "File:▌ART     ▐" || e2e_fail "no file field on row 23: $(e2e_line 23)"
e2e_keys Down Down Down
e2e_wait_line 22 "Y:▌  3▐" || e2e_fail "the Y field did not follow: $(e2e_line 22)"
e2e_line 1 | grep -q "^Hi" || e2e_fail "the art went out of view: $(e2e_line 1)"

# Esc alone closes the dialog; a key a moment later is typed on the canvas,
# not taken as Alt with it (which would open the Exit prompt).
e2e_keys M-s
e2e_wait_for "Save File [Save Format]" || e2e_fail "no save dialog"
e2e_keys Escape
sleep 0.3
e2e_type "x"
e2e_wait_gone "Save File" || e2e_fail "Esc did not close the dialog"
e2e_wait_for "X:▌ 1▐" || e2e_fail "x not typed after the dialog"
e2e_capture | grep -qF "Exit (Yes" && e2e_fail "Esc and x were taken as Alt+X"

e2e_keys M-s
e2e_wait_for "Save File [Save Format]" || e2e_fail "no save dialog the second time"
e2e_keys Enter
e2e_wait_for "File to Save" || e2e_fail "no name field"
e2e_keys Enter Enter
e2e_wait_gone "File to Save" || e2e_fail "the save dialog did not close"
e2e_wait_line 23 "Saved ART.ANS" || e2e_fail "no save message on row 23: $(e2e_line 23)"
e2e_line 22 | grep -qF "X:▌ 1▐" || e2e_fail "the status fields gone after the save: $(e2e_line 22)"
[ "$(ls "$E2E_DIR" | grep -v -e '^pid$' -e '^status$')" = "ART.ANS" ] ||
  e2e_fail "files after Enter-Enter-Enter: $(ls "$E2E_DIR")"
grep -qa 'x' "$E2E_DIR/ART.ANS" || e2e_fail "ART.ANS not saved again"
grep -qa $'\e\\[' "$E2E_DIR/ART.ANS" || e2e_fail "ART.ANS not saved as ANSI"

e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_keys y
e2e_wait_exit || e2e_fail "y did not end the editor"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "cellsmith_short_terminal: ok"
