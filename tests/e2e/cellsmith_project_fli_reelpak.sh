#!/usr/bin/env bash
# A project typed in the real editor becomes animations that the real
# reelpak takes: --fli's frame and --timelapse's making, a frame a typed
# key, become self-playing programs that carry them unchanged, and the
# making plays in the player from the blank canvas to the typed word.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}
: "${REELPAK:?path of the built reelpak}"
command -v sqlite3 >/dev/null || { echo "no sqlite3 to read the project with" >&2; exit 77; }

cache="$(dirname "$REELPAK")/../CMakeCache.txt"
length=$(sed -n 's/^REELPAK_PROGRAM_LENGTH:STRING=//p' "$cache")
[ -n "$length" ] || e2e_fail "no REELPAK_PROGRAM_LENGTH in $cache"

cd "$E2E_DIR"
project="$E2E_DIR/PIECE.CSM"

e2e_start -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
e2e_save_project PIECE
e2e_type "Hey"
e2e_wait_project_steps 3
# Every step is in the file the moment it is taken: the editor need not
# end well for its animations to be made.
e2e_signal KILL
e2e_wait_exit || e2e_fail "SIGKILL did not end the editor"

"$editor" --fli PIECE.CSM PIECE.FLI || e2e_fail "--fli exited with $?"
"$editor" --timelapse PIECE.CSM --out MAKING.FLI --steps 1 || e2e_fail "--timelapse exited with $?"
cp "$REELPAK" reelpak
for name in PIECE MAKING; do
  ./reelpak "$name" > out.txt || e2e_fail "reelpak $name exited with $?: $(cat out.txt)"
  [ -x "$name.EXE" ] || e2e_fail "$name.EXE not written as a program"
  [ "$(stat -c %s "$name.EXE")" -eq $((length + $(stat -c %s "$name.FLI"))) ] ||
    e2e_fail "$name.EXE length"
  tail -c +$((length + 1)) "$name.EXE" | cmp - "$name.FLI" || e2e_fail "$name.EXE does not end with $name.FLI"
done

# The making of three keys is four frames: blank, H, He, Hey. /t2 shows
# the four, the ring frame, then frames 2 and 3.
env -u DISPLAY -u WAYLAND_DISPLAY REELPAK_FRAME_DUMP=frames ./MAKING.EXE /t2 /s9 < /dev/null ||
  e2e_fail "MAKING.EXE exited with $?"
[ "$(ls frames | wc -l)" -eq 7 ] || e2e_fail "expected 7 dumped frames, got $(ls frames | wc -l)"
frame() { tail -c 192000 "frames/frame_00000$1.ppm"; }
[ "$(frame 1 | tr -d '\0' | wc -c)" -eq 0 ] || e2e_fail "the first frame is not black"
cmp -s <(frame 1) <(frame 5) || e2e_fail "the ring frame does not lead back to the blank canvas"
for n in 2 3; do
  cmp -s <(frame "$n") <(frame $((n + 1))) && e2e_fail "key $n made no change"
done
for n in 2 3 4; do
  [ "$(frame "$n" | tr -d '\0' | wc -c)" -gt 0 ] || e2e_fail "frame $n is black"
done

# The finished piece is --fli's one frame.
env -u DISPLAY -u WAYLAND_DISPLAY REELPAK_FRAME_DUMP=piece ./PIECE.EXE /t1 /s9 < /dev/null ||
  e2e_fail "PIECE.EXE exited with $?"
cmp -s <(frame 4) <(tail -c 192000 piece/frame_000001.ppm) ||
  e2e_fail "the making does not end on the finished piece"
echo "ok"
