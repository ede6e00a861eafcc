#!/usr/bin/env bash
# A project keeps every step the moment it is taken: the real editor killed
# with SIGKILL after typing loses none of them, and the next session shows
# them all and undoes the last one.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}
command -v sqlite3 >/dev/null || { echo "no sqlite3 to read the project with" >&2; exit 77; }

project="$E2E_DIR/piece.CSM"
steps() { e2e_project_steps; }

e2e_start -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
e2e_save_project piece
e2e_type "typed"
# What is checked is what is waited for: the five steps' rows.
e2e_wait_project_steps 5
e2e_signal KILL
e2e_wait_exit || e2e_fail "SIGKILL did not end the editor"
[ "$E2E_STATUS" = 137 ] || e2e_fail "status $E2E_STATUS"
[ "$(steps)" = 5 ] || e2e_fail "steps after the kill: $(steps)"
[ "$(sqlite3 "$project" "PRAGMA quick_check")" = ok ] || e2e_fail "the project is damaged"

e2e_start -- "$editor" piece.CSM || e2e_fail "cannot start again"
e2e_wait_line 1 "typed" || e2e_fail "the typed steps are not shown: $(e2e_line 1)"
e2e_keys M-z
end=$(($(date +%s) + E2E_TIMEOUT))
while [ "$(e2e_line 1)" != type ] && [ "$(date +%s)" -lt "$end" ]; do sleep 0.05; done
[ "$(e2e_line 1)" = type ] || e2e_fail "undo did not reach the killed session: $(e2e_line 1)"
e2e_wait_for "X:▌ 4▐" || e2e_fail "the cursor is not where the undone step began"
echo "ok"
