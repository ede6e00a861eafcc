#!/usr/bin/env bash
# The terminal backend on a real terminal (tmux): keys as DOS keys, glyphs,
# colours, the mouse, and the terminal given back as found.
. "$(dirname "$0")/lib.sh"
probe=${TERM_PROBE:?TERM_PROBE names the probe program}

e2e_start -e COLORTERM=truecolor -- "$probe" || e2e_fail "cannot start"
e2e_wait_for "term probe" || e2e_fail "no first screen"
missing=$(e2e_tty_has -icanon -echo -isig -ixon) || e2e_fail "raw mode lacks $missing: $(e2e_tty_modes)"

# Keys by their tmux names, newest first on the log line.
e2e_keys Up Down Left Right Home End IC DC PPage NPage
e2e_wait_for "count 10" || e2e_fail "ten keys not seen"
e2e_line 13 | grep -qF "[00 51][00 49][00 53][00 52][00 4F][00 47][00 4D][00 4B][00 50][00 48]" ||
  e2e_fail "cursor keys"
e2e_keys F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12
e2e_wait_for "count 22" || e2e_fail "function keys not seen"
e2e_line 13 | grep -qF "[00 86][00 85][00 44][00 43][00 42][00 41][00 40][00 3F][00 3E][00 3D]" ||
  e2e_fail "function keys"
# Control keys type their character; Alt+letter gives its scan code; Esc
# comes alone after the short wait; UTF-8 comes back as CP437.
e2e_keys C-c C-z C-s C-q 'C-\' M-a C-Left Escape
e2e_type 'é░'
e2e_wait_for "count 32" || e2e_fail "control keys not seen"
e2e_line 13 | grep -qF "[B0][82][1B][00 73][00 1E][1C][11][13][1A][03]" || e2e_fail "control keys"

# Glyphs and exact colours: row 3 holds bytes 0-31 in colours 1-15.
e2e_line 3 | grep -qF "☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼ ► ◄" || e2e_fail "control glyphs"
e2e_capture_escapes | grep -qF $'\e[38;2;255;255;85m' || e2e_fail "no exact yellow"

# The mouse: SGR reports move the pointer, a press holds the button.
e2e_hex 1b 5b 3c 33 35 3b 32 31 3b 36 4d  # motion to column 21, row 6
e2e_wait_for "mouse 20,5 up" || e2e_fail "mouse motion"
e2e_hex 1b 5b 3c 30 3b 32 31 3b 36 4d      # left press
e2e_wait_for "mouse 20,5 held" || e2e_fail "mouse press"
e2e_hex 1b 5b 3c 30 3b 32 31 3b 36 6d      # release
e2e_wait_for "mouse 20,5 up" || e2e_fail "mouse release"

# Too small a terminal is told, and the screen comes back when it grows.
e2e_resize 60 20
e2e_wait_for "at least 80 x 10" || e2e_fail "no message while too small"
e2e_resize 80 25
e2e_wait_for "term probe" || e2e_fail "no repaint after resize"

e2e_keys M-x
e2e_wait_exit || e2e_fail "did not end"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
# The last screen stays where it was: the probe ends with its cursor shown
# on the last row, so the prompt comes there and nothing scrolls.
e2e_line 13 | grep -qF "keys [B0]" || e2e_fail "last screen not kept"
[ "$(e2e_cursor)" = "0,24,1" ] || e2e_fail "cursor not on the prompt line: $(e2e_cursor)"
missing=$(e2e_tty_has icanon echo isig ixon) ||
  e2e_fail "terminal not restored ($missing): $(e2e_tty_modes)"
e2e_capture_escapes | tail -n 1 | grep -q $'\e\[' && e2e_fail "colours left set"
# Started too small, the message shows at once.
e2e_start -s 70x20 -- "$probe" || e2e_fail "cannot start"
e2e_wait_for "at least 80 x 10 (it is 70 x 20 now)" || e2e_fail "no message when started too small"
e2e_keys M-x
e2e_wait_exit || e2e_fail "did not end"

# A terminal without 24-bit colour gets the 16 ANSI colours.
e2e_start -t screen -e COLORTERM= -- "$probe" || e2e_fail "cannot start"
e2e_wait_for "term probe" || e2e_fail "no first screen with 16 colours"
e2e_capture_escapes | grep -qF '38;2;' && e2e_fail "24-bit colour sent to TERM=screen"
e2e_capture_escapes | grep -qF $'\e[93msteady' || e2e_fail "no bright yellow from the 16 colours"
e2e_keys M-x
e2e_wait_exit || e2e_fail "did not end"
echo "terminal_basics: ok"
