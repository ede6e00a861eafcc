#!/usr/bin/env bash
# A reference picture behind the editor's window on a real X display (Xvfb,
# no window manager): a PNG of one green is mixed at 50 % into the blank
# cells of the canvas's first line, in ImageMagick's picture of the window,
# and shows under none of the drawn cells (a red full block, a blank on
# blue); Alt+G then Right moves it a cell, PgUp makes it 60 %.
set -u
editor=${CELLSMITH:?CELLSMITH names the editor binary}
tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
. "$tools/x_display.sh" wref Xvfb xdotool import convert
. "$tools/x_pixels.sh"
export SDL_RENDER_DRIVER=software

# 80 x 1 XBin: a blank, a red full block, a blank, a blank on blue, blanks.
{
  printf 'XBIN\032\120\000\001\000\020\000'
  printf ' \007\333\004 \007 \027'
  for ((i = 0; i < 76; i++)); do printf ' \007'; done
} >"$dir/art.xb"
# 64 x 32 pixels of rgb(0,200,100): eight cells across at 100 %.
convert -size 64x32 'xc:rgb(0,200,100)' "$dir/green.png" || fail "convert made no picture"

half='srgb(0,100,50)'
black='srgb(0,0,0)'
(cd "$dir" && exec "$editor" --window --reference green.png art.xb) </dev/null >"$dir/editor.log" 2>&1 &
pids+=($!)
wid=$(timeout 10 xdotool search --sync --name '^cellsmith$' 2>/dev/null | head -n 1)
if [ -z "$wid" ]; then
  grep -q 'SDL2' "$dir/editor.log" && skip "no SDL2"
  fail "no window named 'cellsmith'"
fi
xdotool windowmove "$wid" 0 0
# Scale 1: cell column c is pixels 8c to 8c + 7 of the first 16 rows.
shows 4 8 "$half" || fail "column 0: $(pixel 4 8), not the picture at 50 % ($half)"
[ "$(pixel 12 8)" = 'srgb(170,0,0)' ] || fail "the red block shows $(pixel 12 8)"
[ "$(pixel 20 8)" = "$half" ] || fail "column 2: $(pixel 20 8), not $half"
[ "$(pixel 28 8)" = 'srgb(0,0,170)' ] || fail "the blank on blue shows $(pixel 28 8)"
[ "$(pixel 60 8)" = "$half" ] || fail "column 7: $(pixel 60 8), not $half"
[ "$(pixel 68 8)" = "$black" ] || fail "column 8, past the picture: $(pixel 68 8)"

xdotool windowfocus --sync "$wid"
xdotool key alt+g Right
shows 68 8 "$half" || fail "moved a cell right: column 8 is $(pixel 68 8), not $half"
[ "$(pixel 4 8)" = "$black" ] || fail "moved a cell right: column 0 is $(pixel 4 8)"
xdotool key Prior
shows 68 8 'srgb(0,120,60)' || fail "PgUp: column 8 is $(pixel 68 8), not 60 %"
echo "window_reference: ok"
