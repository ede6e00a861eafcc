#!/usr/bin/env bash
# The editor on a real terminal (tmux): a cell with attribute bit 7 blinks
# until iCE colour is switched on, and then shows a steady bright background.
. "$(dirname "$0")/lib.sh"
: "${CELLSMITH:?CELLSMITH names the editor binary}"

# The escapes in force where "ICE" starts the pane's first line.
colours_of_ice() { e2e_capture_escapes | sed -n 1p | sed 's/ICE.*//'; }

e2e_start -e COLORTERM=truecolor -- "$CELLSMITH" || e2e_fail "cannot start"
e2e_wait_for "iCEColor:" || e2e_fail "no status line"
# Foreground swatch 23 (light grey, blinking), background swatch 1 (blue).
e2e_keys M-c Down Down Enter Right Enter
e2e_type "ICE"
e2e_wait_for "ICE" || e2e_fail "typing not shown"
colours_of_ice | grep -qF '48;2;0;0;170' || e2e_fail "blinking cells not on blue: $(colours_of_ice | cat -v)"
colours_of_ice | grep -qF '48;2;85;85;255' && e2e_fail "bright background before iCE colour"

e2e_keys M-o Right Escape
e2e_wait_for "iCEColor:▌ ON▐" || e2e_fail "status line does not show iCE colour on"
# Steady over more than one blink period (460 ms): light grey on light blue.
for _ in 1 2 3 4 5 6; do
  colours=$(colours_of_ice)
  grep -qF '48;2;85;85;255' <<<"$colours" || e2e_fail "no bright background: $(cat -v <<<"$colours")"
  grep -qF '38;2;170;170;170' <<<"$colours" || e2e_fail "text not steady: $(cat -v <<<"$colours")"
  sleep 0.12
done

e2e_keys M-x y
e2e_wait_exit || e2e_fail "did not end"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "cellsmith_ice_colour: ok"
