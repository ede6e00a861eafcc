# What the runs that hand cellsmith's animations to the real reelpak share.
# The sourcing script defines fail(); REELPAK names the built reelpak, which
# is copied into the working folder as ./reelpak.

# The length of a reelpak program, as its build was configured: into
# $length.
reelpak_program_length() {
  local cache
  cache="$(dirname "$REELPAK")/../CMakeCache.txt"
  length=$(sed -n 's/^REELPAK_PROGRAM_LENGTH:STRING=//p' "$cache")
  [ -n "$length" ] || fail "no REELPAK_PROGRAM_LENGTH in $cache"
}

# Each NAME.FLI becomes the program NAME.EXE, which is reelpak and then the
# animation unchanged.
reelpak_carries() {
  local name
  for name in "$@"; do
    ./reelpak "$name" > out.txt || fail "reelpak $name exited with $?: $(cat out.txt)"
    [ -x "$name.EXE" ] || fail "$name.EXE not written as a program"
    [ "$(stat -c %s "$name.EXE")" -eq $((length + $(stat -c %s "$name.FLI"))) ] ||
      fail "$name.EXE length"
    tail -c +$((length + 1)) "$name.EXE" | cmp - "$name.FLI" || fail "$name.EXE does not end with $name.FLI"
  done
}

# MAKING.EXE of four frames played twice (/t2) with its frames dumped: the
# four, the ring frame, then frames 2 and 3 again. frame N is the Nth
# picture's pixels; the first is black, the next three are not, and the
# ring frame leads back to the first.
dump_making_frames() {
  env -u DISPLAY -u WAYLAND_DISPLAY REELPAK_FRAME_DUMP=frames ./MAKING.EXE /t2 /s9 < /dev/null ||
    fail "MAKING.EXE exited with $?"
  [ "$(ls frames | wc -l)" -eq 7 ] || fail "expected 7 dumped frames, got $(ls frames | wc -l)"
  [ "$(frame 1 | tr -d '\0' | wc -c)" -eq 0 ] || fail "the first frame is not black"
  cmp -s <(frame 1) <(frame 5) || fail "the ring frame does not lead back to the blank canvas"
  local n
  for n in 2 3 4; do
    [ "$(frame "$n" | tr -d '\0' | wc -c)" -gt 0 ] || fail "frame $n is black"
  done
}
frame() { tail -c 192000 "frames/frame_00000$1.ppm"; }
