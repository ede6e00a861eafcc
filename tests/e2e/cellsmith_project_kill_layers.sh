#!/usr/bin/env bash
# A project keeps its layers as they change: the real editor killed with
# SIGKILL after a new layer was typed on and then moved under the other
# reopens with both layers in their new order and each step on the layer it
# was typed on.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}
command -v sqlite3 >/dev/null || { echo "no sqlite3 to read the project with" >&2; exit 77; }

project="$E2E_DIR/piece.CSM"
layers() { sqlite3 "$project" "SELECT group_concat(name, ',') FROM (SELECT name FROM layers ORDER BY position)" 2>/dev/null; }

e2e_start -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
e2e_save_project piece
e2e_type "ab"
e2e_wait_project_steps 2
e2e_keys Home M-q
e2e_wait_for "Layers:" || e2e_fail "no Layers dialog"
e2e_keys n Escape
e2e_wait_for "▌L2    ▐" || e2e_fail "the new layer is not in hand"
e2e_type "X"
e2e_wait_line 1 "Xb" || e2e_fail "the new layer's X: $(e2e_line 1)"
e2e_wait_project_steps 4
# The new layer goes under the other one, and takes its next character.
e2e_keys M-q
e2e_wait_for "Layers:" || e2e_fail "no Layers dialog"
e2e_keys PgDn Escape
e2e_wait_for "▌L1    ▐" || e2e_fail "the moved layer is not first"
e2e_type "Y"
e2e_wait_project_steps 6
e2e_signal KILL
e2e_wait_exit || e2e_fail "SIGKILL did not end the editor"
[ "$(layers)" = "Layer 2,Background" ] || e2e_fail "layers after the kill: $(layers)"
[ "$(sqlite3 "$project" "PRAGMA quick_check")" = ok ] || e2e_fail "the project is damaged"

e2e_start -- "$editor" piece.CSM || e2e_fail "cannot start again"
e2e_wait_for "▌L1    ▐" || e2e_fail "the moved layer is not in hand after the kill"
e2e_wait_line 1 "ab" || e2e_fail "the art above: $(e2e_line 1)"
# Hiding the layer above shows what was typed on the moved one.
e2e_keys M-q
e2e_wait_for "Layers:" || e2e_fail "no Layers dialog"
e2e_keys Up v Escape
e2e_wait_line 1 "XY" || e2e_fail "the moved layer's steps: $(e2e_line 1)"
echo "ok"
