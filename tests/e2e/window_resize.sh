#!/usr/bin/env bash
# A text window made larger on a real X display (Xvfb, no window manager)
# holds more cells: the probe, which sets the mode the window holds, hears
# 100 x 30 once xdotool makes the window 800 x 480 (the window opens at
# scale 1 on the 1024 x 768 screen), and a picture of the window taken by
# ImageMagick shows the mode's red last row and column where 100 x 30 puts
# them, blue where 80 x 25 ended. Made smaller again it holds 80 x 25, and
# smaller still fewer, while the mode stays 80 x 25.
set -u
probe=${WINDOW_PROBE:?WINDOW_PROBE names the window probe}
tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
. "$tools/x_display.sh" wresize Xvfb xdotool import convert identify
. "$tools/x_pixels.sh"
fail() {
  echo "FAIL: $*" >&2
  [ -s "$dir/probe.log" ] && sed 's/^/probe: /' "$dir/probe.log" >&2
  exit 1
}
# SDL's own software renderer: the same pixels under every build, and no
# GL library that the sanitizer build would see leak.
export SDL_RENDER_DRIVER=software

# Waits up to 10 seconds for the probe's last line to be $1.
wait_size() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(tail -n 1 "$dir/sizes" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}


red='srgb(170,0,0)'
blue='srgb(0,0,170)'
blue_at() {
  [ "$(pixel "$1" "$2")" = "$blue" ] || fail "100 x 30: pixel $1,$2 is $(pixel "$1" "$2"), not blue"
}

"$probe" >"$dir/sizes" 2>"$dir/probe.log" &
pids+=($!)
if ! wait_size "80 25"; then
  grep -q 'SDL2 is not installed' "$dir/probe.log" && skip "SDL2 is not installed"
  fail "the window did not open"
fi
wid=$(timeout 10 xdotool search --sync --name '^window probe$' 2>/dev/null | head -n 1)
[ -n "$wid" ] || fail "no window named 'window probe'"
shows $((79 * 8 + 4)) $((24 * 16 + 8)) "$red" || fail "80 x 25: the last cell is $(pixel 636 392)"

xdotool windowsize "$wid" 800 480
wait_size "100 30" || fail "800 x 480 holds $(tail -n 1 "$dir/sizes"), not 100 x 30"
shows $((99 * 8 + 4)) $((29 * 16 + 8)) "$red" || fail "100 x 30: the last cell is $(pixel 796 472)"
[ "$(identify -format '%wx%h' "$dir/shot.png")" = 800x480 ] ||
  fail "the picture is $(identify -format '%wx%h' "$dir/shot.png")"
blue_at $((90 * 8)) $((10 * 16))         # beyond column 80
blue_at $((79 * 8 + 4)) $((24 * 16 + 8)) # where 80 x 25 ended
blue_at 4 $((28 * 16 + 8))               # the row above the last
[ "$(pixel 4 $((29 * 16 + 8)))" = "$red" ] || fail "100 x 30: the last row is not red"

xdotool windowsize "$wid" 640 400
wait_size "80 25" || fail "640 x 400 holds $(tail -n 1 "$dir/sizes"), not 80 x 25"
shows $((79 * 8 + 4)) $((24 * 16 + 8)) "$red" || fail "back at 80 x 25: the last cell is $(pixel 636 392)"

xdotool windowsize "$wid" 400 320
wait_size "50 20" || fail "400 x 320 holds $(tail -n 1 "$dir/sizes"), not 50 x 20"
echo "window_resize: ok"
