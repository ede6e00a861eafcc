#!/usr/bin/env bash
# A project typed in the real editor becomes animations that the real
# reelpak takes: --fli's frame and --timelapse's making, a frame a typed
# key, become self-playing programs that carry them unchanged, and the
# making plays in the player from the blank canvas to the typed word.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}
: "${REELPAK:?path of the built reelpak}"
command -v sqlite3 >/dev/null || { echo "no sqlite3 to read the project with" >&2; exit 77; }

fail() { e2e_fail "$@"; }
. "$(dirname "$0")/../e2e_tools/reelpak_programs.sh"
reelpak_program_length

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
reelpak_carries PIECE MAKING

# The making of three keys is four frames: blank, H, He, Hey.
dump_making_frames
for n in 2 3; do
  cmp -s <(frame "$n") <(frame $((n + 1))) && e2e_fail "key $n made no change"
done

# The finished piece is --fli's one frame.
env -u DISPLAY -u WAYLAND_DISPLAY REELPAK_FRAME_DUMP=piece ./PIECE.EXE /t1 /s9 < /dev/null ||
  e2e_fail "PIECE.EXE exited with $?"
cmp -s <(frame 4) <(tail -c 192000 piece/frame_000001.ppm) ||
  e2e_fail "the making does not end on the finished piece"
echo "ok"
