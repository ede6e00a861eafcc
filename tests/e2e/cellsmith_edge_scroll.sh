#!/usr/bin/env bash
# The pointer along the top row: a terminal keeps reporting the same row, and
# the edge scrolls once per touch, not once per report.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor}

# SGR motion report (no button) at 1-based column and row.
motion() { e2e_hex $(printf '\e[<35;%d;%dM' "$1" "$2" | od -An -tx1); }

e2e_start -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith" || e2e_fail "no editor"
# Lines 00-30 numbered: the cursor ends on line 30, the last viewport row,
# so row 0 shows line 09.
e2e_type "$(for i in $(seq -w 0 29); do printf '%s\r' "$i"; done)30"
e2e_wait_for " 30" || e2e_fail "typing did not reach line 30"
e2e_wait_for "09" && [ "$(e2e_line 1 | cut -c1-2)" = 09 ] || e2e_fail "row 0 is not line 09"

for x in $(seq 5 40) $(seq 40 -1 3); do motion "$x" 1; done
motion 30 1
e2e_wait_for "08" || e2e_fail "no scroll at the top row"
sleep 0.3
[ "$(e2e_line 1 | cut -c1-2)" = 08 ] || e2e_fail "row 0 shows $(e2e_line 1 | cut -c1-2), not 08: one scroll for the whole stroke"

# Off the edge and back: the next line.
motion 30 4
motion 30 1
e2e_wait_for "07" || e2e_fail "no second scroll after leaving the edge"
sleep 0.3
[ "$(e2e_line 1 | cut -c1-2)" = 07 ] || e2e_fail "row 0 shows $(e2e_line 1 | cut -c1-2), not 07"

e2e_keys M-x
e2e_wait_for "Exit" || e2e_fail "no Exit prompt"
e2e_keys y
e2e_wait_exit || e2e_fail "did not end"
echo "cellsmith_edge_scroll: ok"
