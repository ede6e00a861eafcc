#!/usr/bin/env bash
# The real editor in a terminal wider and taller than 80 x 25: 160-column art
# shows whole in 170 columns with the status line on the last three rows, and
# a terminal made smaller while it runs is followed (the view then scrolls
# across again), and so is one resized while a dialog is open.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

# 160 x 2 XBin: "L" at column 0 and "R" at 159 of line 0.
{
  printf 'XBIN\032\240\000\002\000\020\000'
  printf 'L\007'
  for ((i = 0; i < 158; i++)); do printf ' \007'; done
  printf 'R\007'
  for ((i = 0; i < 160; i++)); do printf ' \007'; done
} >"$E2E_DIR/wide.xb"

e2e_start -s 170x40 -- "$editor" wide.xb || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
line=$(e2e_line 1)
[ "${line:0:1}" = "L" ] && [ "${line:159:1}" = "R" ] || e2e_fail "not all 160 columns: '$line'"
# The status line's rows are the pane's last three: the banner's row is 39.
e2e_line 39 | grep -qF "Cellsmith v1.00" || e2e_fail "status line not at the bottom: $(e2e_capture)"
e2e_keys End
e2e_wait_for "X:▌159▐" || e2e_fail "End did not reach column 159"
line=$(e2e_line 1)
[ "${line:159:1}" = "R" ] || e2e_fail "End scrolled a screen that shows the whole width"

e2e_resize 100 30
e2e_wait_line 29 "Cellsmith v1.00" || e2e_fail "the smaller pane was not followed: $(e2e_capture)"
line=$(e2e_line 1)
# Column 159 in hand on 100 columns: the view shows columns 60-159.
[ "${line:99:1}" = "R" ] || e2e_fail "the view did not follow the cursor across: '$line'"

e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
# The pane grows while the prompt waits: the status line goes to the new
# last rows at once, and the prompt stays.
e2e_resize 120 35
e2e_wait_line 34 "Cellsmith v1.00" || e2e_fail "a resize under the Exit prompt waited: $(e2e_capture)"
e2e_capture | grep -qF "Exit (Yes/No/Shell)" || e2e_fail "the Exit prompt went: $(e2e_capture)"
e2e_keys y
e2e_wait_exit || e2e_fail "y did not end the editor"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "cellsmith_wide_terminal: ok"
