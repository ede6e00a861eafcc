#!/usr/bin/env bash
# A project keeps every step the moment it is taken: the real editor killed
# with SIGKILL after typing loses none of them, and the next session shows
# them all and undoes the last one.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}
command -v sqlite3 >/dev/null || { echo "no sqlite3 to read the project with" >&2; exit 77; }

project="$E2E_DIR/piece.CSM"
steps() { sqlite3 "$project" "SELECT count(*) FROM steps" 2>/dev/null; }

e2e_start -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
e2e_keys M-s
e2e_wait_for "Project" || e2e_fail "no Project in the save dialog"
e2e_type "P"
e2e_wait_for "File to Save" || e2e_fail "no name field"
e2e_type "piece"
e2e_keys Enter Enter
e2e_wait_file "$project" || e2e_fail "no project written"
e2e_type "typed"
# What is checked is what is waited for: the five steps' rows.
end=$(($(date +%s) + E2E_TIMEOUT))
while [ "$(steps)" != 5 ] && [ "$(date +%s)" -lt "$end" ]; do sleep 0.05; done
[ "$(steps)" = 5 ] || e2e_fail "steps before the kill: $(steps)"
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
