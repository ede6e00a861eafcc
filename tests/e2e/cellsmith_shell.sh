#!/usr/bin/env bash
# The Exit prompt's Shell answer in a real terminal: the shell gets the
# terminal, and afterwards the editor's screen is back as it was. A shell
# that cannot be started is reported in an error box and the art stays.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

e2e_start -e SHELL=/bin/sh -e ENV= -e "PS1=shell-prompt> " -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
e2e_type "before the shell"
e2e_wait_for "X:▌16▐" || e2e_fail "typing not shown"
screen=$(e2e_capture)
e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_keys s
e2e_wait_for "shell-prompt>" || e2e_fail "no shell prompt"
e2e_wait_gone "Exit (Yes/No/Shell)" || e2e_fail "the Exit prompt stays on the screen under the shell"
e2e_type 'echo answer-$((6 * 7)); exit'
e2e_keys Enter
e2e_wait_for "Cellsmith v1.00" || e2e_fail "editor screen not back after the shell"
e2e_wait_gone "answer-42" || e2e_fail "shell output left on the editor screen"
[ "$(e2e_capture)" = "$screen" ] || e2e_fail "screen after the shell differs from before"
e2e_type "!"
e2e_wait_for "before the shell!" || e2e_fail "editing does not go on after the shell"
e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_keys y
e2e_wait_exit && [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"

e2e_start -e SHELL=/nonexistent/shell -- "$editor" || e2e_fail "cannot start again"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
e2e_type "kept"
e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_keys s
e2e_wait_for "Illegal function call" || e2e_fail "no error box for a missing shell"
e2e_wait_for "Error:" || e2e_fail "error box has no title"
[ -z "$(cat "$E2E_DIR/status" 2>/dev/null)" ] || e2e_fail "the editor ended"
e2e_keys Space
e2e_wait_gone "Illegal function call" || e2e_fail "a key did not close the error box"
[ "$(e2e_line 1)" = "kept" ] || e2e_fail "art lost: $(e2e_line 1)"
e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_keys y
e2e_wait_exit && [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "cellsmith_shell: ok"
