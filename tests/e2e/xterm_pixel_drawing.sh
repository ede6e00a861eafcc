#!/usr/bin/env bash
# Half-block drawing with the pointer in a real xterm on a virtual X
# display, which tmux would hide: xterm knows SGR pixel reports, so a drag
# across the upper halves of some cells and the lower halves of others
# paints exactly those pixels. The pointer goes through XTEST (xdotool);
# the art is saved as BIN and its cells are read back.
set -u
editor=${CELLSMITH:?CELLSMITH names the editor}
tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
. "$tools/x_display.sh" xpixel Xvfb xterm xdotool xwininfo
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits up to 5 seconds for file $1 to have something in it.
wait_file() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

cat >"$dir/run.sh" <<RUN
cd "$dir" || exit 1
"$editor" STROKE.BIN
echo ended >"$dir/ended"
sleep 60
RUN
HOME="$dir" XENVIRONMENT=/dev/null xterm -geometry 80x25+0+0 -e sh "$dir/run.sh" &
pids+=($!)
wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$!" 2>/dev/null | head -n 1)
[ -n "$wid" ] || skip "xterm cannot start on the virtual display"
xdotool mousemove --window "$wid" 20 20 windowfocus "$wid"
sleep 1

# The cell's size from the window's, less xterm's border of 2 pixels.
width=$(xwininfo -id "$wid" | sed -n 's/.*Width: *//p')
height=$(xwininfo -id "$wid" | sed -n 's/.*Height: *//p')
cw=$(((width - 4) / 80))
ch=$(((height - 4) / 25))
[ "$ch" -ge 4 ] || fail "cells of $cw x $ch pixels"
x() { echo $((2 + cw * $1 + cw / 2)); }
upper() { echo $((2 + ch * $1 + ch / 4)); }
lower() { echo $((2 + ch * $1 + ch * 3 / 4)); }

xdotool key alt+d
sleep 0.3
xdotool key h
sleep 0.2
xdotool key b
sleep 0.3
xdotool mousemove --window "$wid" "$(x 10)" "$(upper 5)"
sleep 0.1
xdotool mousedown 1
for c in 11 12 13 14 15; do xdotool mousemove --window "$wid" "$(x $c)" "$(upper 5)"; sleep 0.05; done
for c in 16 17 18 19 20; do xdotool mousemove --window "$wid" "$(x $c)" "$(lower 5)"; sleep 0.05; done
xdotool mouseup 1
sleep 0.3

xdotool key alt+s
sleep 0.3
xdotool key b
sleep 0.3
xdotool key Return
sleep 0.3
xdotool key Return
wait_file "$dir/STROKE.BIN" || fail "nothing saved"
xdotool key alt+x
sleep 0.3
xdotool key y
wait_file "$dir/ended" || fail "the editor did not end"

cell() { od -An -tu1 -j $((($2 * 80 + $1) * 2)) -N 2 "$dir/STROKE.BIN" | tr -s ' ' | sed 's/^ //'; }
for c in 10 12 15; do
  [ "$(cell $c 5)" = "223 7" ] || fail "cell $c,5 (upper half): $(cell $c 5)"
done
for c in 16 18 20; do
  [ "$(cell $c 5)" = "220 7" ] || fail "cell $c,5 (lower half): $(cell $c 5)"
done
[ "$(cell 21 5)" != "220 7" ] || fail "the stroke runs on past the release"
echo "xterm_pixel_drawing: ok"
