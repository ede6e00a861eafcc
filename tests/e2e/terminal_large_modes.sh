#!/usr/bin/env bash
# Text modes larger than 80 x 25 on a real terminal (tmux): the display's
# size comes from the terminal, a mode of that size fills it to the last
# cell, and a terminal resized under a mode shows what fits, with no line
# wrapping or scrolling.
. "$(dirname "$0")/lib.sh"
probe=${TERM_PROBE:?TERM_PROBE names the probe program}

# Waits until line `n` of the pane is exactly `text` (trailing blanks do not
# count); 1 after the timeout.
wait_for_line() {
  local n=$1 text=$2 i
  for ((i = 0; i < 200; i++)); do
    [ "$(e2e_line "$n" | sed 's/[[:space:]]*$//')" = "$text" ] && return 0
    sleep 0.05
  done
  return 1
}
# `last row`, blanks, and `<E>` ending in column `columns`.
last_row() { printf 'last row%*s' "$(($1 - 8))" '<E>'; }

e2e_start -s 132x40 -e COLORTERM=truecolor -- "$probe" || e2e_fail "cannot start"
e2e_wait_for "term probe" || e2e_fail "no first screen"
e2e_keys M-m
e2e_wait_for "mode 132 x 40 for a display of 132 x 40" || e2e_fail "display size not 132 x 40"
wait_for_line 40 "$(last_row 132)" || e2e_fail "last row and column not drawn"
[ "$(e2e_line 1 | cut -c1-10)" = "term probe" ] || e2e_fail "first row not at the top"

# Made smaller while the mode stays: the left 100 columns of rows 10-39
# (the pan rests at the bottom with the cursor on row 24), each on its own
# line of the pane.
e2e_resize 100 30
wait_for_line 30 "last row" || e2e_fail "the last row not on the last line, or wrapped"
wait_for_line 2 "blink: BLINKING steady" || e2e_fail "row 11 not on the second line"
wait_for_line 6 "mode 132 x 40 for a display of 132 x 40" || e2e_fail "row 15 not on line 6"
# Asked again, the display is the new size and the mode follows it.
e2e_keys M-m
e2e_wait_for "mode 100 x 30 for a display of 100 x 30" || e2e_fail "display size not 100 x 30"
wait_for_line 30 "$(last_row 100)" || e2e_fail "last cell of 100 x 30 not drawn"
wait_for_line 1 "term probe: Alt+X quit, Alt+E exit 3, Alt+S shell, Alt+B blink, Alt+P pointer" ||
  e2e_fail "first row not at the top after the mode change"

# Made larger: the mode at the top left, the rest of the terminal blank.
e2e_resize 120 36
wait_for_line 36 "" || e2e_fail "the terminal's last line not blank"
wait_for_line 30 "$(last_row 100)" || e2e_fail "the mode not at the top left"
for n in 31 32 33 34 35; do
  wait_for_line "$n" "" || e2e_fail "line $n not blank"
done

e2e_keys M-x
e2e_wait_exit || e2e_fail "did not end"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "terminal_large_modes: ok"
