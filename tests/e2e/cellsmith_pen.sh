#!/usr/bin/env bash
# The real editor drawing with the pen in a terminal: D in the Draw dialog
# puts it down, the cursor keys draw, D lifts it, one undo takes the stroke
# back; the colour stepped with Alt+Right and Ctrl+Up as tmux sends them
# (CSI 1;3C, CSI 1;5A) is the one typed and saved.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

# Cell (column, line) of a BIN file, 80 columns: "character attribute" in
# decimal.
cell() { e2e_bin_cell "$@"; }

e2e_start -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"

e2e_keys M-d
e2e_wait_for "D  Pen down      : OFF" || e2e_fail "the Draw dialog lacks the pen"
e2e_type "d"
e2e_wait_gone "Draw:" || e2e_fail "the pen did not close the dialog"
e2e_wait_for "▌↓Brush ▐File:" || e2e_fail "the status line does not show the pen down"
e2e_keys Right Right Down
e2e_type "d"
e2e_wait_for "▌Brush  ▐File:" || e2e_fail "D did not lift the pen"
e2e_keys Right Right
e2e_wait_for "X:▌ 4▐ Y:▌  1▐" || e2e_fail "the cursor did not move on"
[ "$(e2e_line 1 | sed 's/[[:space:]]*$//')" = "███" ] || e2e_fail "line 0: $(e2e_line 1)"
[ "$(e2e_line 2 | sed 's/[[:space:]]*$//')" = "  █" ] || e2e_fail "line 1: $(e2e_line 2)"
e2e_keys M-z
e2e_wait_for "X:▌ 0▐ Y:▌  0▐" || e2e_fail "undo did not go back to where the stroke began"
for line in 1 2; do
  [ -z "$(e2e_line $line | sed 's/[[:space:]]*$//')" ] || e2e_fail "undo left: $(e2e_line $line)"
done

# Back to typing; light grey on black becomes dark grey on blue.
e2e_keys M-d
e2e_wait_for "Draw:" || e2e_fail "no Draw dialog"
e2e_type "t"
e2e_wait_gone "Draw:" || e2e_fail "T did not close the dialog"
e2e_keys M-Right C-Up
e2e_type "x"
e2e_save_bin_and_exit pen
saved=$E2E_SAVED

[ "$(cell 0 0 "$saved")" = "120 24" ] || e2e_fail "cell 0,0: $(cell 0 0 "$saved")"
[ "$(cell 1 0 "$saved")" != "219 7" ] || e2e_fail "the undone stroke was saved"
echo "cellsmith_pen: ok"
