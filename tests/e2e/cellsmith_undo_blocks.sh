#!/usr/bin/env bash
# The real editor in a terminal: Alt+Z takes typed characters back, Alt+R
# brings them again, and a block marked with Alt+B is copied and pasted.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

# Waits until line N of the pane reads exactly the text (trailing blanks
# aside); 1 after the timeout.
wait_line() {
  local i
  for ((i = 0; i < E2E_TIMEOUT * 20; i++)); do
    [ "$(e2e_line "$1" | sed 's/[[:space:]]*$//')" = "$2" ] && return 0
    sleep 0.05
  done
  return 1
}

# No desktop named, so that a copy goes out as OSC 52 alone.
e2e_start -e DISPLAY= -e WAYLAND_DISPLAY= -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"

e2e_type "Art"
e2e_wait_for "X:▌ 3▐" || e2e_fail "typing"
e2e_keys M-z
e2e_wait_for "X:▌ 2▐" || e2e_fail "Alt+Z did not put the cursor back"
wait_line 1 "Ar" || e2e_fail "after Alt+Z: $(e2e_line 1)"
e2e_keys M-BSpace
e2e_wait_for "X:▌ 1▐" || e2e_fail "Alt+Backspace did not undo"
wait_line 1 "A" || e2e_fail "after Alt+Backspace: $(e2e_line 1)"
e2e_keys M-r M-r
e2e_wait_for "X:▌ 3▐" || e2e_fail "Alt+R did not redo"
wait_line 1 "Art" || e2e_fail "after Alt+R: $(e2e_line 1)"

# Mark "Art" and the line below it, copy, paste two lines down.
e2e_keys Home M-b Right Right Down
e2e_wait_for "▌3x2    ▐File:▌        ▐" || e2e_fail "the block's size is not shown beside the file field"
# Marked cells show their colours inverted: light grey on black becomes
# black on light grey.
esc=$'\e'
grep -qF "${esc}[38;2;0;0;0m${esc}[48;2;170;170;170mArt" <<<"$(e2e_capture_escapes)" ||
  e2e_fail "the block is not shown inverted"
e2e_keys c
# Over tmux the copy went out as OSC 52, which no terminal answers.
e2e_wait_for "Copied 3 x 2 inside the editor and offered to the terminal (OSC 52)" ||
  e2e_fail "the copy is not said: $(e2e_line 25)"
e2e_keys Down
e2e_wait_for "█████████File:▌        ▐" || e2e_fail "marking did not end after the copy"
e2e_keys Down Home M-p
wait_line 4 "Art" || e2e_fail "pasted line: $(e2e_line 4)"
[ "$(e2e_line 1)" = "Art" ] || e2e_fail "the copied line changed: $(e2e_line 1)"
e2e_keys M-z
wait_line 4 "" || e2e_fail "the paste was not undone: $(e2e_line 4)"
[ "$(e2e_line 1)" = "Art" ] || e2e_fail "undoing the paste changed line 1: $(e2e_line 1)"

e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_keys y
e2e_wait_exit || e2e_fail "y did not end the editor"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "cellsmith_undo_blocks: ok"
