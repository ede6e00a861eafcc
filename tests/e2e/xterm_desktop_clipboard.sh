#!/usr/bin/env bash
# A block copied in a stock xterm reaches the desktop's clipboard. Such an
# xterm drops OSC 52 (SetSelection is among its disallowed window
# operations) without a word, so on the desktop itself the editor puts the
# text there directly too. xterm starts with its default resources; keys go
# through XTEST (xdotool), the clipboard is read as another program would
# paste it (xclip), and its text is the block's, in UTF-8. The selection
# lives only while the editor runs.
set -u
editor=${CELLSMITH:?CELLSMITH names the editor}
tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
. "$tools/x_display.sh" xclip Xvfb xterm xdotool xclip import convert
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The session the desktop's own terminal would run, whatever this test's
# caller came in by. Starting SDL's X11 video reads the machine's id
# through libdbus, which keeps what it read until a shutdown that SDL
# leaves undone: a sanitizer's build would take that for the editor's leak.
echo 'leak:libdbus-1.so' >"$dir/lsan.supp"
cat >"$dir/run.sh" <<RUN
cd "$dir" || exit 1
env -u SSH_CONNECTION -u SSH_CLIENT -u SSH_TTY LSAN_OPTIONS="suppressions=$dir/lsan.supp" \\
  "$editor" 2>"$dir/errors"
echo \$? >"$dir/ended"
sleep 60
RUN
env -u COLORTERM HOME="$dir" XENVIRONMENT=/dev/null xterm -e sh "$dir/run.sh" &
pids+=($!)
wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$!" 2>/dev/null | head -n 1)
[ -n "$wid" ] || skip "xterm cannot start on the virtual display"
xdotool mousemove --window "$wid" 20 20 windowfocus "$wid"

# The editor is up (and has Alt sent as ESC) once its light grey status
# panel shows.
for ((i = 0; i < 60; i++)); do
  import -window "$wid" "$dir/shot.png"
  convert "$dir/shot.png" -format %c histogram:info:- | grep -qi "#AAAAAA " && break
  sleep 0.1
done
((i < 60)) || fail "the editor did not come up"

# "Hi░" over "█ok" (F1 and F4 type CP437 176 and 219), marked from its
# upper left corner and copied.
xdotool key H i F1 Down Home F4 o k Up Home alt+b Right Right Down c
printf 'Hi\342\226\221\n\342\226\210ok\n' >"$dir/want"
clipboard() { timeout 2 xclip -o -selection clipboard -target UTF8_STRING >"$dir/got" 2>/dev/null; }
for ((i = 0; i < 50; i++)); do
  clipboard && cmp -s "$dir/got" "$dir/want" && break
  sleep 0.1
done
cmp -s "$dir/got" "$dir/want" ||
  fail "the clipboard does not hold the block: $(od -c "$dir/got" | head -n 4)"

xdotool key alt+x
sleep 0.3
xdotool key y
for ((i = 0; i < 50; i++)); do
  [ -s "$dir/ended" ] && break
  sleep 0.1
done
[ -s "$dir/ended" ] || fail "the editor did not end"
[ "$(cat "$dir/ended")" = 0 ] || fail "exit status $(cat "$dir/ended"): $(head -c 2000 "$dir/errors")"
clipboard && fail "the clipboard outlived the editor: $(cat "$dir/got")"
echo "xterm_desktop_clipboard: ok"
