#!/usr/bin/env bash
# A converted program played in a 24-bit-colour terminal (no window system):
# the picture as half-block cells (tmux answers for itself that it takes no
# images) on the terminal's alternate screen, Esc ending it with the shell's
# screen back as it was, Ctrl+C too but with 130, as an interrupted program
# ends, an error message on the shell's screen after it, and /k keeping the
# last picture and its error message after the program has ended.
. "$(dirname "$0")/lib.sh"
: "${REELPAK:?path of the built reelpak}"

tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
cd "$E2E_DIR"
cp "$REELPAK" reelpak
bash "$tools/red_green_fli.sh" > DEMO.FLI
./reelpak DEMO > /dev/null || e2e_fail "conversion failed"
size=$(stat -c %s DEMO.EXE)
head -c $((size - 10)) DEMO.EXE > CUT.EXE
chmod +x CUT.EXE

red='48;2;255;0;0m'
green='48;2;0;255;0m'
picture_shows() { e2e_capture_escapes | grep -qF -- "$1"; }
wait_picture() {
  local i
  for ((i = 0; i < 100; i++)); do
    picture_shows "$1" && return 0
    sleep 0.05
  done
  return 1
}
# After a line of the shell's own, as from a prompt.
play() {
  e2e_start -s 100x40 -e COLORTERM=truecolor -e DISPLAY= -e WAYLAND_DISPLAY= -- \
    sh -c 'echo "shell line before"; exec "$0" "$@"' "$@"
}

play ./DEMO.EXE
wait_picture "$red" || e2e_fail "no red picture"
e2e_capture | grep -qF "shell line before" && e2e_fail "the picture is not on a screen of its own"
wait_picture "$green" || e2e_fail "the second frame never came"
e2e_capture | grep -qF '▀' || e2e_fail "the picture is not half blocks"
# tmux takes an APC string for the pane's title: the kitty query is not sent.
e2e_tmux display -p -t e2e '#{pane_title}' | grep -qF 'Gi=' && e2e_fail "the image query became the title"
# What the program sends from here on, to see what the end draws.
e2e_tmux pipe-pane -t e2e -o "cat > '$E2E_DIR/sent'"
e2e_keys Escape
e2e_wait_exit || e2e_fail "Esc did not end playback"
for ((i = 0; i < 100; i++)); do
  grep -qF $'\e[?1049l' "$E2E_DIR/sent" 2>/dev/null && break
  sleep 0.05
done
e2e_tmux pipe-pane -t e2e
grep -qF $'\e[?1049l' "$E2E_DIR/sent" || e2e_fail "the alternate screen was not left"
# The picture shows red and green only: black cells are the text screen.
grep -qF '48;2;0;0;0m' "$E2E_DIR/sent" && e2e_fail "a black text frame flashed up at the end"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Esc"
# The shell's screen as it was: its line, nothing of the picture, the
# prompt to come below the line.
ended_clean() {
  [ "$(e2e_capture | sed '/^$/d')" = "shell line before" ] ||
    e2e_fail "the shell's screen is not as it was after $1: $(e2e_capture | head -3)"
  e2e_capture_escapes | grep -q $'\e\\[' && e2e_fail "colours stayed on the screen after $1"
  [ "$(e2e_cursor | cut -d, -f1,2)" = 0,1 ] ||
    e2e_fail "the prompt would not come below the shell's line after $1: $(e2e_cursor)"
}
ended_clean Esc

play ./DEMO.EXE
wait_picture "$green" || e2e_fail "no picture for Ctrl+C"
e2e_keys C-c
e2e_wait_exit || e2e_fail "Ctrl+C did not end playback"
[ "$E2E_STATUS" = 130 ] || e2e_fail "exit status $E2E_STATUS after Ctrl+C, not 130"
ended_clean Ctrl+C

# A frame cut short: the message comes on the shell's screen, below its line.
play ./CUT.EXE
e2e_wait_exit || e2e_fail "the cut animation did not end"
[ "$E2E_STATUS" = 18 ] || e2e_fail "exit status $E2E_STATUS after a cut frame, not 18"
[ "$(e2e_line 1)" = "shell line before" ] || e2e_fail "cut frame: $(e2e_line 1)"
[ "$(e2e_line 2)" = "File too short" ] || e2e_fail "the message is not on the shell's screen: $(e2e_line 2)"
e2e_capture | grep -qF '▀' && e2e_fail "the picture stayed after the cut frame"

play ./CUT.EXE /k
e2e_wait_for "File too short" || e2e_fail "no message over the picture"
picture_shows "$green" || e2e_fail "the last picture is not on show with its message"
e2e_keys x
e2e_wait_exit || e2e_fail "a key did not end the kept picture"
# "File too short" is the kit's error -8: exit code 10 + 8.
[ "$E2E_STATUS" = 18 ] || e2e_fail "exit status $E2E_STATUS after a cut frame under /k, not 18"
sleep 0.2
picture_shows "$green" || e2e_fail "the last picture is gone after the program ended"
e2e_capture | grep -qF "File too short" || e2e_fail "the message is gone after the program ended"
echo "reelpak terminal: ok"
