#!/usr/bin/env bash
# The real editor with half-block pixels: the status line's Y counts pixel
# rows and says so, Ctrl+End and Ctrl+Home reach the last and first pixel
# rows, and a light red fill that must dim a yellow pixel without iCE colour
# says so once, until the next key.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

e2e_start -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"

# Yellow: one row down and one left of light grey in the colour picker.
e2e_keys M-c
e2e_wait_for "Colors [Fore]" || e2e_fail "no colour picker"
e2e_keys Down Left Enter
e2e_wait_for "Colors [Back]" || e2e_fail "no background step"
e2e_keys Enter
e2e_wait_gone "Colors [Back]" || e2e_fail "the colour picker stays"

e2e_keys M-d
e2e_wait_for "Draw:" || e2e_fail "no Draw dialog"
e2e_type "hb"
e2e_wait_for "Y:▌  0▐px" || e2e_fail "Y is not marked as pixels: $(e2e_line 24)"
e2e_keys Down
e2e_wait_for "Y:▌  1▐px" || e2e_fail "Down is not one pixel row: $(e2e_line 24)"
e2e_keys C-End
e2e_wait_for "Y:▌799▐px" || e2e_fail "Ctrl+End is not the last pixel row: $(e2e_line 24)"
e2e_keys C-Home
e2e_wait_for "Y:▌  0▐px" || e2e_fail "Ctrl+Home is not pixel row 0: $(e2e_line 24)"

# A yellow pixel at (1, 1), then a light red fill from (0, 1) that meets it.
e2e_keys Down Right
e2e_type " "
e2e_keys M-c
e2e_wait_for "Colors [Fore]" || e2e_fail "no colour picker"
e2e_keys Left Left Enter
e2e_wait_for "Colors [Back]" || e2e_fail "no background step"
e2e_keys Enter
e2e_wait_gone "Colors [Back]" || e2e_fail "the colour picker stays"
e2e_keys M-d
e2e_wait_for "Draw:" || e2e_fail "no Draw dialog"
e2e_type "f"
e2e_wait_gone "Draw:" || e2e_fail "the Draw dialog stays"
e2e_keys Left
e2e_type " "
e2e_wait_for "Colour darkened: bright on bright needs iCE colour. Alt+O turns iCE colour on" ||
  e2e_fail "the colour loss is not said: $(e2e_line 25)"
e2e_keys Right
e2e_wait_gone "Colour darkened" || e2e_fail "the message outlived the next key"
e2e_wait_for "▌Fill▀▄ ▐File:▌" || e2e_fail "the status line is not back: $(e2e_line 25)"

e2e_keys M-x
e2e_wait_for "Exit (Yes" || e2e_fail "no Exit prompt"
e2e_type "y"
e2e_wait_exit || e2e_fail "the editor did not end"
