#!/usr/bin/env bash
# The real editor on art wider than the terminal and with several documents:
# a 160-column ANSI file (its SAUCE record gives the width) opened from the
# shell shows its last columns after End
# and is saved as BIN with its width; a block is carried into a second
# document; coloured ANSI text pasted (bracketed) lands with its colours;
# Exit says what is unsaved.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

# 160 columns, "L" first and "R" last, with a SAUCE record saying 160 wide.
{
  printf 'L%158sR\033[A\r\n\032' ''
  printf 'SAUCE00%75s20261225\0\0\0\0\001\001\240\0' ''
  head -c 30 /dev/zero
} >"$E2E_DIR/wide.ans"

e2e_start -- "$editor" wide.ans || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
[ "$(e2e_line 1 | cut -c1)" = "L" ] || e2e_fail "first column: $(e2e_line 1)"

e2e_keys End
e2e_wait_for "X:▌159▐" || e2e_fail "End did not reach column 159: $(e2e_line 24)"
line=$(e2e_line 1)
[ "${line:79:1}" = "R" ] || e2e_fail "the view did not follow to the last column: '$line'"

# Alt+S, Binary, the proposed name, the BIN extension.
e2e_keys M-s
e2e_wait_for "Binary" || e2e_fail "no save dialog"
e2e_keys b
e2e_wait_for "File to Save" || e2e_fail "no name field"
e2e_keys Enter Enter
e2e_wait_file "$E2E_DIR/wide.BIN"
size=$(stat -c %s "$E2E_DIR/wide.BIN" 2>/dev/null || echo 0)
# One line of 160 cells, then the record.
[ "$size" = $((320 + 128)) ] || e2e_fail "wide.BIN has $size bytes"
fileType=$(od -An -tu1 -j $((320 + 95)) -N1 "$E2E_DIR/wide.BIN" | tr -d ' ')
[ "$fileType" = 80 ] || e2e_fail "the record gives file type $fileType, not 160 / 2"

# A block of "L" and the blank after it, carried to a new document.
e2e_keys Home M-b Right c
e2e_keys M-n
e2e_wait_for "▌2/2▐" || e2e_fail "no second document in the status line"
e2e_keys M-p
for ((i = 0; i < 100; i++)); do [ "$(e2e_line 1 | cut -c1)" = "L" ] && break; sleep 0.05; done
[ "$(e2e_line 1 | cut -c1)" = "L" ] || e2e_fail "the block did not paste: $(e2e_line 1)"

# A bracketed paste of red text on the second line.
e2e_keys Down Home
e2e_tmux set-buffer -b art $'\e[31mRED\e[0m'
e2e_tmux paste-buffer -p -b art -t e2e
for ((i = 0; i < 100; i++)); do [ "$(e2e_line 2 | cut -c1-3)" = "RED" ] && break; sleep 0.05; done
[ "$(e2e_line 2 | cut -c1-3)" = "RED" ] || e2e_fail "the paste did not land: $(e2e_line 2)"
grep -qF $'\e[38;2;170;0;0mRED' <<<"$(e2e_capture_escapes)" ||
  grep -qF $'\e[31mRED' <<<"$(e2e_capture_escapes)" || e2e_fail "the pasted text is not red"

e2e_keys M-x
e2e_wait_for "1 document has unsaved changes." || e2e_fail "Exit does not say what is unsaved"
e2e_keys y
e2e_wait_exit || e2e_fail "y did not end the editor"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "cellsmith_documents: ok"
