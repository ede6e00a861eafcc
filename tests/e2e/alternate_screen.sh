#!/usr/bin/env bash
# The editor and the form run on the terminal's alternate screen: what the
# shell showed before is back afterwards, and what they say as they end
# comes after it (the form's credit line, its ^C and runtime errors, the
# editor's rescue message); Ctrl+C in the form ends it with 130 and the
# terminal as it was found.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}
form=${MEMBERFORM:?MEMBERFORM names the application form binary}

# The program runs after a line of the shell's own, as from a prompt; the
# terminal's modes as the program finds them go to modes.before.
run_after_shell_line() {
  e2e_start -- sh -c 'stty -a >"$E2E_DIR/modes.before"; echo "shell line before"; exec "$0"' \
    "$1" || e2e_fail "cannot start $1"
}

run_after_shell_line "$form"
e2e_wait_for "CODER" || e2e_fail "no menu"
e2e_capture | grep -qF "shell line before" && e2e_fail "the form is not on a screen of its own"
e2e_keys Escape
e2e_wait_exit || e2e_fail "Esc did not end the form"
[ "$E2E_STATUS" = 0 ] || e2e_fail "form exit status $E2E_STATUS"
[ "$(e2e_line 1)" = "shell line before" ] || e2e_fail "shell's screen not back: $(e2e_line 1)"
[ "$(e2e_line 2)" = "ZuM Application Form · coded by Quillpen of ZuM" ] ||
  e2e_fail "credit line: $(e2e_line 2)"
e2e_capture | grep -qF "MEMBERSHiP" && e2e_fail "the form's screen stayed"

run_after_shell_line "$form"
e2e_wait_for "CODER" || e2e_fail "no menu the second time"
e2e_keys Enter
e2e_wait_for "COURiER APPLiCATiON" || e2e_fail "no courier form"
e2e_type "Qu"
e2e_keys C-c
e2e_wait_exit || e2e_fail "Ctrl+C did not end the form"
[ "$E2E_STATUS" = 130 ] || e2e_fail "Ctrl+C exit status $E2E_STATUS, not 130"
[ "$(e2e_line 1)" = "shell line before" ] || e2e_fail "after Ctrl+C: $(e2e_line 1)"
[ "$(e2e_line 2)" = "^C" ] || e2e_fail "the form's ^C is not on the shell's screen: $(e2e_line 2)"
e2e_capture | grep -qF "COURiER" && e2e_fail "the prompt came inside the form"
[ "$(e2e_cursor)" = "0,2,1" ] || e2e_fail "cursor after Ctrl+C: $(e2e_cursor)"
missing=$(e2e_tty_has icanon echo isig) || e2e_fail "terminal not restored ($missing)"
[ "$(e2e_tty_modes)" = "$(cat "$E2E_DIR/modes.before")" ] ||
  e2e_fail "modes differ from those found: $(diff <(e2e_tty_modes) "$E2E_DIR/modes.before")"

# A working file that cannot be created: the runtime error the form ends
# with is on the shell's screen after it, not gone with the form's.
rm -f "$E2E_DIR/TEMP.APP"
mkdir "$E2E_DIR/TEMP.APP"
run_after_shell_line "$form"
e2e_wait_for "CODER" || e2e_fail "no menu for the runtime error"
e2e_keys Enter
e2e_wait_exit || e2e_fail "the failed create did not end the form"
[ "$E2E_STATUS" = 5 ] || e2e_fail "exit status $E2E_STATUS after the failed create, not 5"
[ "$(e2e_line 1)" = "shell line before" ] || e2e_fail "runtime error: $(e2e_line 1)"
[ "$(e2e_line 2)" = "Runtime error 005 at 0001:0000." ] ||
  e2e_fail "the runtime error is not on the shell's screen: $(e2e_line 2)"
e2e_capture | grep -qF "COURiER" && e2e_fail "the form's screen stayed after the runtime error"
rmdir "$E2E_DIR/TEMP.APP"

# Ended from outside with art unsaved: where the rescue went is said on the
# shell's screen.
run_after_shell_line "$editor"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line for SIGTERM"
e2e_type "art"
e2e_wait_for "X:▌ 3▐" || e2e_fail "typing not shown before SIGTERM"
e2e_signal TERM
e2e_wait_exit || e2e_fail "SIGTERM did not end the editor"
[ "$E2E_STATUS" = 143 ] || e2e_fail "SIGTERM: status $E2E_STATUS"
[ "$(e2e_line 1)" = "shell line before" ] || e2e_fail "SIGTERM: shell's screen not back"
[ "$(e2e_line 2)" = "cellsmith: the unsaved canvas was written to $E2E_DIR/RESCUE.SAV" ] ||
  e2e_fail "the rescue message is not on the shell's screen: $(e2e_line 2)"
rm -f "$E2E_DIR/RESCUE.SAV"

run_after_shell_line "$editor"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
e2e_type "art"
e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_keys y
e2e_wait_exit || e2e_fail "y did not end the editor"
[ "$(e2e_line 1)" = "shell line before" ] || e2e_fail "editor: shell's screen not back"
e2e_capture | grep -qF "Cellsmith" && e2e_fail "the editor's screen stayed"
echo "alternate_screen: ok"
