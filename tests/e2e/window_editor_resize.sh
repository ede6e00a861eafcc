#!/usr/bin/env bash
# The real editor in its window on an X display (Xvfb, no window manager):
# made 960 x 480 (120 x 30 cells at the scale it opened at, 1), the window
# shows all of 120-column art, whose last column holds a red block, and the
# status line moves to the new last rows.
set -u
editor=${CELLSMITH:?CELLSMITH names the editor binary}
tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
. "$tools/x_display.sh" weditor Xvfb xdotool import convert
. "$tools/x_pixels.sh"
export SDL_RENDER_DRIVER=software

# 120 x 1 XBin: blanks, and a full block in red on black at column 119.
{
  printf 'XBIN\032\170\000\001\000\020\000'
  for ((i = 0; i < 119; i++)); do printf ' \007'; done
  printf '\333\004'
} >"$dir/wide.xb"


(cd "$dir" && exec "$editor" --window wide.xb) </dev/null >"$dir/editor.log" 2>&1 &
pids+=($!)
wid=$(timeout 10 xdotool search --sync --name '^cellsmith$' 2>/dev/null | head -n 1)
if [ -z "$wid" ]; then
  grep -q 'SDL2' "$dir/editor.log" && echo "SKIP: no SDL2" && exit 77
  fail "no window named 'cellsmith'"
fi
grey='srgb(170,170,170)'
red='srgb(170,0,0)'
# 80 x 25: the status line's middle row (row 23) is grey blocks from column 1.
shows 12 $((23 * 16 + 8)) "$grey" || fail "80 x 25: no status line on row 23 ($(pixel 12 376))"

# At the screen's left edge, so that the picture taken is not cut by its
# right one.
xdotool windowmove "$wid" 0 0
xdotool windowsize "$wid" 960 480
shows $((119 * 8 + 4)) 8 "$red" || fail "120 x 30: column 119 is $(pixel 956 8), not the red block"
[ "$(pixel 12 $((28 * 16 + 8)))" = "$grey" ] || fail "120 x 30: no status line on row 28"
[ "$(pixel 12 $((23 * 16 + 8)))" != "$grey" ] || fail "120 x 30: the status line is still on row 23"
echo "window_editor_resize: ok"
