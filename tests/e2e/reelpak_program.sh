#!/usr/bin/env bash
# The real reelpak program file: its padded length, the converter's exit
# codes and files, and playback of a converted program into a frame dump.
set -euo pipefail
: "${REELPAK:?path of the built reelpak}"
fail() { echo "FAIL: $*" >&2; exit 1; }

cache="$(dirname "$REELPAK")/../CMakeCache.txt"
length=$(sed -n 's/^REELPAK_PROGRAM_LENGTH:STRING=//p' "$cache")
[ -n "$length" ] || fail "no REELPAK_PROGRAM_LENGTH in $cache"
[ "$(stat -c %s "$REELPAK")" -eq "$length" ] || fail "program file is not $length bytes"

tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir bin other
cp "$REELPAK" bin/reelpak
cp "$REELPAK" reelpak

bash "$tools/two_frame_fli.sh" > DEMO.FLI

expect_code() {
  local want=$1; shift
  set +e
  "$@" > out.txt 2>&1
  local got=$?
  set -e
  [ "$got" -eq "$want" ] || fail "'$*' exited with $got, not $want: $(cat out.txt)"
}

expect_code 5 ./reelpak
expect_code 2 ./reelpak NOPE
grep -q 'Cannot open input file NOPE.FLI' out.txt || fail "message for a missing input"
expect_code 0 ./reelpak 'C:\ART\DEMO.XYZ'
[ -x DEMO.EXE ] || fail "DEMO.EXE not written as a program"
[ "$(stat -c %s DEMO.EXE)" -eq $((length + $(stat -c %s DEMO.FLI))) ] || fail "DEMO.EXE length"
cmp -n "$length" DEMO.EXE reelpak || fail "DEMO.EXE does not start with the converter"
tail -c +$((length + 1)) DEMO.EXE | cmp - DEMO.FLI || fail "DEMO.EXE does not end with DEMO.FLI"
expect_code 4 ./reelpak DEMO
grep -q 'Output file DEMO.EXE already exists' out.txt || fail "message for an existing output"

# Started through PATH from another folder, where someone left a file of its
# name: it converts with its own image, never that file.
cp DEMO.FLI other/
printf '#!/bin/sh\necho planted\n' > other/reelpak
chmod +x other/reelpak
(cd other && PATH="$work/bin:$PATH" expect_code 0 reelpak DEMO)
cmp -n "$length" other/DEMO.EXE "$REELPAK" || fail "converted with a file of the current folder"
tail -c +$((length + 1)) other/DEMO.EXE | cmp - DEMO.FLI || fail "PATH run: not DEMO.FLI appended"

# The converter's own options; a name that begins with "-" comes after "--".
expect_code 0 ./reelpak --version
grep -qx 'reelpak 1.2' out.txt || fail "reelpak --version: $(cat out.txt)"
expect_code 2 ./reelpak -DEMO
cp DEMO.FLI ./-DEMO.FLI
expect_code 0 ./reelpak -- -DEMO
[ -f ./-DEMO.EXE ] || fail "reelpak -- -DEMO wrote no -DEMO.EXE"
# A program it made keeps /? and ?, and plays whatever else it is given.
expect_code 0 ./DEMO.EXE '/?'
grep -q '/s#' out.txt || fail "DEMO.EXE /? lists no options: $(cat out.txt)"
env -u DISPLAY -u WAYLAND_DISPLAY REELPAK_FRAME_DUMP=asked ./DEMO.EXE --help /t1 < /dev/null > out.txt
grep -q 'Usage:' out.txt && fail "DEMO.EXE answered --help as the converter does"
[ "$(ls asked | wc -l)" -gt 0 ] || fail "DEMO.EXE --help /t1 played nothing"

# Playback: /t2 on two frames shows frame 1, frame 2, the ring frame.
env -u DISPLAY -u WAYLAND_DISPLAY REELPAK_FRAME_DUMP=frames ./DEMO.EXE /t2 < /dev/null
[ "$(ls frames | wc -l)" -eq 3 ] || fail "expected 3 dumped frames, got $(ls frames | wc -l)"
head -c 15 frames/frame_000001.ppm | grep -q 'P6' || fail "frame dump is not a PPM"
# A player started from another folder plays its own file, not one of its
# name standing there.
cp DEMO.FLI other/DEMO.EXE
(cd other && env -u DISPLAY -u WAYLAND_DISPLAY REELPAK_FRAME_DUMP=frames ../DEMO.EXE /t2 </dev/null)
[ "$(ls other/frames | wc -l)" -eq 3 ] || fail "played from another folder: not 3 frames"
expect_code 6 env -u DISPLAY -u WAYLAND_DISPLAY ./DEMO.EXE < /dev/null
grep -q 'Not a vga/mcga display' out.txt || fail "no display should say so"

# Playback that ends for an error ends with a non-zero code (10 + the kit's
# error number): a frame cut short is "File too short" (-8).
head -c "$((length + 128 + 30))" DEMO.EXE > CUT.EXE
chmod +x CUT.EXE
expect_code 18 env REELPAK_FRAME_DUMP=cut ./CUT.EXE /t2 < /dev/null
grep -q 'File too short' out.txt || fail "no message for a cut frame"

# A real animation when the test data is there.
if [ -f "${ARTKIT_TESTDATA:-}/fli/a.fli" ]; then
  cp "$ARTKIT_TESTDATA/fli/a.fli" .
  expect_code 0 ./reelpak a
  env -u DISPLAY -u WAYLAND_DISPLAY REELPAK_FRAME_DUMP=real ./a.exe /t1 /s9 < /dev/null
  [ "$(ls real | wc -l)" -eq 383 ] || fail "a.fli /t1 should show 383 frames"
fi
echo "reelpak program: ok"
