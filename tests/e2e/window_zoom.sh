#!/usr/bin/env bash
# The editor's window zoomed on a real X display (Xvfb, no window manager):
# it opens at scale 1 on the 1024 x 768 screen, Ctrl+Plus twice with
# xdotool draws the cells three times as large (a red full block, one glyph
# 8 pixels wide, is 24 pixels wide in ImageMagick's picture of the window,
# where the cell's column puts it), the keys type nothing, and Ctrl+0 goes
# back to 8.
set -u
editor=${CELLSMITH:?CELLSMITH names the editor binary}
tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
. "$tools/x_display.sh" wzoom Xvfb xdotool import convert
. "$tools/x_pixels.sh"
export SDL_RENDER_DRIVER=software

# 80 x 1 XBin: blanks, and a full block in red on black at column 1.
{
  printf 'XBIN\032\120\000\001\000\020\000'
  printf ' \007\333\004'
  for ((i = 0; i < 78; i++)); do printf ' \007'; done
} >"$dir/block.xb"

red='srgb(170,0,0)'
# The red pixels of the picture's row $1: "FIRST COUNT".
red_run() {
  convert "$dir/shot.png" -crop "640x1+0+$1" +repage -depth 8 txt:- |
    awk -v red="$red" '$NF == red { split($1, at, ","); if (!n++) first = at[1] } END { print first + 0, n + 0 }'
}

(cd "$dir" && exec "$editor" --window block.xb) </dev/null >"$dir/editor.log" 2>&1 &
pids+=($!)
wid=$(timeout 10 xdotool search --sync --name '^cellsmith$' 2>/dev/null | head -n 1)
if [ -z "$wid" ]; then
  grep -q 'SDL2' "$dir/editor.log" && skip "no SDL2"
  fail "no window named 'cellsmith'"
fi
xdotool windowmove "$wid" 0 0
shows 12 8 "$red" || fail "scale 1: column 1 is $(pixel 12 8), not the red block"
[ "$(red_run 8)" = "8 8" ] || fail "scale 1: the block's red run is $(red_run 8), not 8 8"

xdotool windowfocus --sync "$wid"
xdotool key ctrl+plus
xdotool key ctrl+plus
shows 40 24 "$red" || fail "after Ctrl+Plus twice: pixel 40,24 is $(pixel 40 24), not the red block"
[ "$(red_run 24)" = "24 24" ] || fail "scale 3: the block's red run is $(red_run 24), not 24 24"

xdotool key ctrl+0
shows 12 8 "$red" || fail "after Ctrl+0: pixel 12,8 is $(pixel 12 8), not the red block"
[ "$(red_run 8)" = "8 8" ] || fail "back to fit: the block's red run is $(red_run 8), not 8 8"
echo "window_zoom: ok"
