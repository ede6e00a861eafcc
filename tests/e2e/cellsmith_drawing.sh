#!/usr/bin/env bash
# The real editor drawing in a terminal: the Draw dialog on Alt+D and its
# letters, half-block pixels and a line drawn with the keyboard, a brush
# stroke dragged with the mouse (SGR reports as a terminal sends them), the
# art saved as BIN and loaded again.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

report() { e2e_hex $(printf '\e[<%s' "$1" | od -An -tx1); }

# Cell (column, line) of a BIN file, 80 columns: "character attribute" in
# decimal.
cell() { e2e_bin_cell "$@"; }

e2e_start -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"

e2e_keys M-d
e2e_wait_for "Draw:" || e2e_fail "no Draw dialog"
e2e_wait_for "H  Half blocks   : OFF" || e2e_fail "the dialog lacks the half-block switch"
e2e_type "h"
e2e_wait_for "H  Half blocks   :  ON" || e2e_fail "H did not flip the switch"
e2e_type "b"
e2e_wait_gone "Draw:" || e2e_fail "choosing a tool did not close the dialog"
e2e_wait_for "▌Brush▀▄▐File:▌" || e2e_fail "the status line does not show the tool"

# Upper pixel, then half a cell down the lower one, of the same cell; then
# the upper pixel alone of the cell to the right.
e2e_type " "
e2e_keys Down
e2e_type " "
e2e_keys Right Up
e2e_type " "
e2e_wait_for "X:▌ 1▐ Y:▌  0▐" || e2e_fail "the cursor is not back on line 0"
[[ "$(e2e_line 1)" == "█▀"* ]] || e2e_fail "pixels: $(e2e_line 1)"

# A line of brush cells from (0, 2) to (4, 2) with the keyboard.
e2e_keys M-d
e2e_wait_for "Draw:" || e2e_fail "no Draw dialog"
e2e_type "hl"
e2e_wait_for "▌Line   ▐File:▌" || e2e_fail "the line tool is not shown"
e2e_keys Home Down Down
e2e_type " "
e2e_keys Right Right Right Right
e2e_type " "
e2e_wait_for "█████" || e2e_fail "no line: $(e2e_line 3)"

# A brush stroke dragged from (10, 5) to (15, 5) in one jump, and released.
e2e_keys M-d
e2e_wait_for "Draw:" || e2e_fail "no Draw dialog"
e2e_type "b"
e2e_wait_for "▌Brush  ▐File:▌" || e2e_fail "the brush is not shown"
report "0;11;6M"
report "32;16;6M"
report "0;16;6m"
e2e_wait_for "          ██████" || e2e_fail "no stroke: $(e2e_line 6)"
e2e_keys M-z
e2e_wait_gone "          ██████" || e2e_fail "the stroke was not one undo step"
e2e_keys M-r
e2e_wait_for "          ██████" || e2e_fail "redo did not bring the stroke back"

e2e_save_bin_and_exit drawn
saved=$E2E_SAVED

[ "$(cell 0 0 "$saved")" = "219 7" ] || e2e_fail "cell 0,0: $(cell 0 0 "$saved")"
[ "$(cell 1 0 "$saved")" = "223 7" ] || e2e_fail "cell 1,0: $(cell 1 0 "$saved")"
[ "$(cell 4 2 "$saved")" = "219 7" ] || e2e_fail "cell 4,2: $(cell 4 2 "$saved")"
[ "$(cell 5 2 "$saved")" != "219 7" ] || e2e_fail "the line runs on past its end"
[ "$(cell 12 5 "$saved")" = "219 7" ] || e2e_fail "cell 12,5: $(cell 12 5 "$saved")"
[ "$(cell 16 5 "$saved")" != "219 7" ] || e2e_fail "the stroke runs on past the release"

# Read back: the saved art loads as it was drawn.
e2e_start -- "$editor" "$saved" || e2e_fail "cannot start again"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
[[ "$(e2e_line 1)" == "█▀"* ]] || e2e_fail "loaded pixels: $(e2e_line 1)"
[ "$(e2e_line 6 | sed 's/[[:space:]]*$//')" = "          ██████" ] || e2e_fail "loaded stroke: $(e2e_line 6)"
e2e_keys M-x
e2e_wait_for "Exit (Yes" || e2e_fail "no Exit prompt"
e2e_type "y"
e2e_wait_exit || e2e_fail "the editor did not end"
echo "cellsmith_drawing: ok"
