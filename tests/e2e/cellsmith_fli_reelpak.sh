#!/usr/bin/env bash
# The real cellsmith's animations taken by the real reelpak: --fli and
# --timelapse files become self-playing programs that carry them unchanged,
# and the making plays in the player frame by frame, its ring frame back to
# the blank canvas.
set -euo pipefail
: "${CELLSMITH:?path of the built cellsmith}" "${REELPAK:?path of the built reelpak}"
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/../e2e_tools/reelpak_programs.sh"
reelpak_program_length

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$REELPAK" reelpak

# Three lines of 80 cells: a light red block, a space on blue, "Hi" in white.
perl -e '
  my @cells = ((" ", 7) x 240);
  @cells[0, 1] = ("\xDB", 0x0C);
  @cells[164, 165] = (" ", 0x17);
  @cells[320 .. 323] = ("H", 0x0F, "i", 0x0F);
  print map { length($_) == 1 && !/\d/ ? $_ : chr($_) } @cells;' > ART.BIN
[ "$(stat -c %s ART.BIN)" -eq 480 ] || fail "ART.BIN is not 3 lines"

"$CELLSMITH" --fli ART.BIN ART.FLI || fail "--fli exited with $?"
"$CELLSMITH" --timelapse ART.BIN --out MAKING.FLI --steps 1 || fail "--timelapse exited with $?"

reelpak_carries ART MAKING

# The making of three lines is four frames: blank, a line, two, the piece.
dump_making_frames
cmp -s <(frame 2) <(frame 6) || fail "the second cycle differs from the first"
cmp -s <(frame 3) <(frame 4) && fail "the last line made no change"
echo "cellsmith fli in reelpak: ok"
