#!/usr/bin/env bash
# A 160-column XBin opened from the shell in the real editor: End shows its
# last columns, and it saves as XBin (its width in the header, compressed) and
# as BIN (160 cells a line).
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

# 160 x 2, uncompressed: line 0 "L", 158 blanks, "R"; line 1 blank, bright
# white on blue.
{
  printf 'XBIN\032\240\000\002\000\020\000'
  printf 'L\037'
  for ((i = 0; i < 158; i++)); do printf ' \037'; done
  printf 'R\037'
  for ((i = 0; i < 160; i++)); do printf ' \037'; done
} >"$E2E_DIR/wide.xb"
[ "$(stat -c %s "$E2E_DIR/wide.xb")" = $((11 + 640)) ] || e2e_fail "fixture size"

e2e_start -- "$editor" wide.xb || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
[ "$(e2e_line 1 | cut -c1)" = "L" ] || e2e_fail "first column: $(e2e_line 1)"
e2e_keys End
e2e_wait_for "X:▌159▐" || e2e_fail "End did not reach column 159: $(e2e_line 24)"
line=$(e2e_line 1)
[ "${line:79:1}" = "R" ] || e2e_fail "the view did not follow to the last column: '$line'"

e2e_keys M-s
e2e_wait_for "XBin" || e2e_fail "the save dialog does not offer XBin"
e2e_keys x
e2e_wait_for "File to Save" || e2e_fail "no name field"
for _ in 1 2 3 4; do e2e_keys BSpace; done  # the proposed "wide"
e2e_type "out"
e2e_keys Enter Enter
e2e_wait_file "$E2E_DIR/out.xb" || e2e_fail "no out.xb"
# The extension as the file in hand had it. Width 160, height 2, font height
# 16, flags: compressed.
header=$(od -An -tu1 -N11 "$E2E_DIR/out.xb" | tr -s ' ')
[ "$header" = " 88 66 73 78 26 160 0 2 0 16 4" ] || e2e_fail "header:$header"
[ "$(stat -c %s "$E2E_DIR/out.xb")" -lt $((11 + 640)) ] || e2e_fail "out.xb is not compressed"

e2e_keys M-s
e2e_wait_for "Binary" || e2e_fail "no save dialog"
e2e_keys b
e2e_wait_for "File to Save" || e2e_fail "no name field"
for _ in 1 2 3 4; do e2e_keys BSpace; done  # the proposed "wide"
e2e_type "out"
e2e_keys Enter Enter
e2e_wait_file "$E2E_DIR/out.BIN"
size=$(stat -c %s "$E2E_DIR/out.BIN" 2>/dev/null || echo 0)
# Two lines of 160 cells, then the record that gives the width.
[ "$size" = $((640 + 128)) ] || e2e_fail "out.BIN has $size bytes"
fileType=$(od -An -tu1 -j $((640 + 95)) -N1 "$E2E_DIR/out.BIN" | tr -d ' ')
[ "$fileType" = 80 ] || e2e_fail "the record gives file type $fileType, not 160 / 2"
e2e_keys M-x
e2e_wait_for "Yes" || e2e_fail "no exit prompt"
e2e_keys y
e2e_wait_exit || e2e_fail "y did not end the editor"
echo "cellsmith_xbin: ok"
