#!/usr/bin/env bash
# cellsmith in a stock xterm on a virtual X display, for what tmux hides:
# Alt as xterm sends it, 80 x 24, TERM=xterm without COLORTERM, the exact
# colours on screen and the terminal as found afterwards; and a program
# made by reelpak playing there in 24-bit colour, which xterm reports when
# asked. xterm starts with
# its default resources (an empty HOME, no resources on the display); keys
# go through XTEST to the focused window (xdotool key), pixels come from
# ImageMagick's import.
set -u
editor=${CELLSMITH:?CELLSMITH names the editor}
converter=${REELPAK:?REELPAK names the converter}
tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
. "$tools/x_display.sh" xterm Xvfb xterm xdotool import convert xwininfo
fail() {
  echo "FAIL: $*" >&2
  [ -f "$dir/shot.png" ] && convert "$dir/shot.png" -format %c histogram:info:- | sort -rn | head >&2
  exit 1
}

# What the terminal says of its cursor style, the modes the editor changes
# and its palette.
printf '%s' '\033P$q q\033\\\033[?1000$p\033[?1003$p\033[?1006$p\033[?1036$p\033[?1039$p\033[?1049$p' >"$dir/first"
printf '%s' '\033[c' >"$dir/last"
# The session in the terminal: ask, edit, note the modes and size, ask again.
cat >"$dir/run.sh" <<RUN
cd "$dir" || exit 1
sh "$tools/ask_terminal.sh" "$dir/before" "$dir/first" "$dir/last"
"$editor"
stty -a >"$dir/stty"
sh "$tools/ask_terminal.sh" "$dir/after" "$dir/first" "$dir/last"
echo ended >"$dir/ended"
sleep 60
RUN

# A converted program's session: one cycle, the last frame kept until a
# key (/w); no window system, so that it plays in the terminal.
cat >"$dir/play.sh" <<PLAY
cd "$dir" || exit 1
env -u DISPLAY -u WAYLAND_DISPLAY ./DEMO.EXE /t1 /w
echo \$? >"$dir/status"
stty -a >"$dir/stty"
echo ended >"$dir/ended"
sleep 60
PLAY

# Starts xterm with the given options, running session $session (run.sh
# unless set); sets $wid to its window.
start_xterm() {
  rm -f "$dir/ended" "$dir/stty"
  env -u COLORTERM HOME="$dir" XENVIRONMENT=/dev/null xterm "$@" -e sh "$dir/${session:-run.sh}" &
  pids+=($!)
  wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$!" 2>/dev/null | head -n 1)
  [ -n "$wid" ] || skip "xterm cannot start on the virtual display"
  xdotool mousemove --window "$wid" 20 20 windowfocus "$wid"
}
shot() { import -window "$wid" "$dir/shot.png"; }
has_colour() { convert "$dir/shot.png" -format %c histogram:info:- | grep -qi "#$1 "; }
# Waits until the window shows colour $1 (hex RRGGBB), or no longer shows it
# with "gone".
wait_colour() {
  local i
  for ((i = 0; i < 60; i++)); do
    shot
    if [ "${2:-}" = gone ]; then has_colour "$1" || return 0; else has_colour "$1" && return 0; fi
    sleep 0.1
  done
  return 1
}
wait_ended() {
  local i
  for ((i = 0; i < 60; i++)); do
    [ -s "$dir/ended" ] && return 0
    sleep 0.1
  done
  return 1
}
height() { xwininfo -id "$wid" | sed -n 's/.*Height: *//p'; }
pixels() { convert "$dir/shot.png" -format %c histogram:info:- | sed -n "s/^ *\([0-9]*\):.*#$1 .*/\1/ip"; }
# Alt+X, and Y once the Exit prompt's grey box is on the screen.
exit_editor() {
  local before i
  shot
  before=$(pixels AAAAAA)
  xdotool key alt+x
  for ((i = 0; i < 60; i++)); do
    shot
    [ "$(pixels AAAAAA)" -gt "$before" ] && break
    sleep 0.1
  done
  xdotool key y
  wait_ended
}

# Stock xterm, 80 x 24: it refuses the resize, so 24 of the 25 rows show,
# rows 1-24 once the cursor leaves row 0.
start_xterm
stock=$(height)
wait_colour AAAAAA || fail "no status panel in light grey (AAAAAA) on the screen"
[ "$(height)" = "$stock" ] || fail "a stock xterm changed its size"
xdotool key Down
wait_colour 5555FF || fail "the status panel's labels do not show in CGA light blue (5555FF)"
for c in 5555FF FFFFFF 555555; do has_colour "$c" || fail "status panel lacks CGA colour $c"; done
# xterm's own palette: its grey, blue, light blue and dark grey.
for c in E5E5E5 0000EE 5C5CFF 7F7F7F CDCDCD; do has_colour "$c" && fail "xterm's colour $c shows"; done
xdotool key alt+c
wait_colour AA00AA || fail "Alt+C did not open the colour picker (no CGA magenta swatch)"
for c in 0000AA AA5500 00AAAA FF55FF FFFF55; do has_colour "$c" || fail "picker lacks CGA $c"; done
xdotool key Return Return
wait_colour AA00AA gone || fail "the colour picker did not close"
exit_editor || fail "Alt+X then Y did not end the editor"
# Field by field: a word match would take "-icanon" for "icanon".
sane() {
  local flag fields
  fields=" $(tr ';\n' '  ' < "$dir/stty" | tr -s ' ') "
  for flag in icanon echo isig ixon icrnl opost; do
    case "$fields" in
      *" $flag "*) ;;
      *) fail "terminal not sane after $1 ($flag): $(cat "$dir/stty")" ;;
    esac
  done
}
sane cellsmith
grep -q '1   $   r   2       q' "$dir/before" || fail "xterm did not report its steady block: $(cat "$dir/before")"
diff "$dir/before" "$dir/after" >&2 || fail "cursor style or modes not as found"

# With window operations allowed, xterm grows to 80 x 25 for the editor and
# gets its 24 rows back afterwards.
start_xterm -xrm 'XTerm*allowWindowOps: true'
wait_colour AAAAAA || fail "no editor with window operations allowed"
for ((i = 0; i < 30 && $(height) == stock; i++)); do sleep 0.1; done
[ "$(height)" -gt "$stock" ] || fail "xterm did not grow from $stock px for the editor"
exit_editor || fail "did not end with window operations allowed"
grep -q "rows 24; columns 80" "$dir/stty" || fail "size not given back: $(grep rows "$dir/stty")"
# The converted program: TERM=xterm says 16 colours, the terminal's answer
# says 24 bits, so the picture is the animation's exact red or green.
(cd "$dir" && bash "$tools/red_green_fli.sh" >DEMO.FLI && "$converter" DEMO >/dev/null) ||
  fail "conversion failed"
session=play.sh start_xterm
for ((i = 0; i < 60; i++)); do
  shot
  has_colour FF0000 || has_colour 00FF00 && break
  sleep 0.1
done
has_colour FF0000 || has_colour 00FF00 || fail "the program did not play in 24-bit colour"
xdotool key x
wait_ended || fail "a key did not end the kept picture"
[ "$(cat "$dir/status")" = 0 ] || fail "exit status $(cat "$dir/status") after playing"
sane reelpak
shot
has_colour FF0000 || has_colour 00FF00 && fail "the picture stayed after the program ended"
has_colour FFFFFF || fail "the screen is not in xterm's own white afterwards"
echo "xterm_stock: ok"
