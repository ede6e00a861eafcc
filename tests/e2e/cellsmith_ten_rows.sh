#!/usr/bin/env bash
# The editor in a pane of 10 rows, the fewest it draws on: the key help
# pages as on 25 rows, the view panning over the dialog's rows; a key
# file's brush key is on the Draw dialog's line.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

mkdir -p "$E2E_DIR/config/cellsmith"
printf 'F11 brush\n' >"$E2E_DIR/config/cellsmith/keys"
e2e_start -s 80x10 -e "XDG_CONFIG_HOME=$E2E_DIR/config" -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "File:" || e2e_fail "no status line on 10 rows: $(e2e_capture)"
e2e_keys M-h
e2e_wait_for "Page 1 of 4" || e2e_fail "the key help does not page as on 25 rows: $(e2e_capture)"
e2e_keys Escape
e2e_wait_gone "Page 1 of" || e2e_fail "Esc left the key help"
e2e_wait_for "File:" || e2e_fail "the status line did not come back: $(e2e_capture)"

e2e_keys M-d
e2e_wait_for "F11 Brush" || e2e_fail "the Draw dialog does not name F11: $(e2e_capture)"
e2e_capture | grep -qF "B  Brush" && e2e_fail "the Draw dialog still names B: $(e2e_capture)"
e2e_keys F11
e2e_wait_gone "F11 Brush" || e2e_fail "F11 did not take the brush: $(e2e_capture)"

e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt: $(e2e_capture)"
e2e_keys y
e2e_wait_exit && [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "cellsmith_ten_rows: ok"
