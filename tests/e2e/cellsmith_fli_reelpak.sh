#!/usr/bin/env bash
# The real cellsmith's animations taken by the real reelpak: --fli and
# --timelapse files become self-playing programs that carry them unchanged,
# and the making plays in the player frame by frame, its ring frame back to
# the blank canvas.
set -euo pipefail
: "${CELLSMITH:?path of the built cellsmith}" "${REELPAK:?path of the built reelpak}"
fail() { echo "FAIL: $*" >&2; exit 1; }

cache="$(dirname "$REELPAK")/../CMakeCache.txt"
length=$(sed -n 's/^REELPAK_PROGRAM_LENGTH:STRING=//p' "$cache")
[ -n "$length" ] || fail "no REELPAK_PROGRAM_LENGTH in $cache"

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

for name in ART MAKING; do
  ./reelpak "$name" > out.txt || fail "reelpak $name exited with $?: $(cat out.txt)"
  [ -x "$name.EXE" ] || fail "$name.EXE not written as a program"
  [ "$(stat -c %s "$name.EXE")" -eq $((length + $(stat -c %s "$name.FLI"))) ] ||
    fail "$name.EXE length"
  tail -c +$((length + 1)) "$name.EXE" | cmp - "$name.FLI" || fail "$name.EXE does not end with $name.FLI"
done

# The making of three lines is four frames: blank, a line, two, the piece.
# /t2 shows the four, the ring frame, then frames 2 and 3.
env -u DISPLAY -u WAYLAND_DISPLAY REELPAK_FRAME_DUMP=frames ./MAKING.EXE /t2 /s9 < /dev/null ||
  fail "MAKING.EXE exited with $?"
[ "$(ls frames | wc -l)" -eq 7 ] || fail "expected 7 dumped frames, got $(ls frames | wc -l)"
frame() { tail -c 192000 "frames/frame_00000$1.ppm"; }
[ "$(frame 1 | tr -d '\0' | wc -c)" -eq 0 ] || fail "the first frame is not black"
cmp -s <(frame 1) <(frame 5) || fail "the ring frame does not lead back to the blank canvas"
cmp -s <(frame 2) <(frame 6) || fail "the second cycle differs from the first"
cmp -s <(frame 3) <(frame 4) && fail "the last line made no change"
for n in 2 3 4; do
  [ "$(frame "$n" | tr -d '\0' | wc -c)" -gt 0 ] || fail "frame $n is black"
done
echo "cellsmith fli in reelpak: ok"
