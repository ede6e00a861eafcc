#!/usr/bin/env bash
# The real converter on a really full disk (a small tmpfs): it says the disk
# is full, leaves no part of a program behind, and a try with room converts.
# Mounting needs the right to; without it the test is skipped.
set -euo pipefail
: "${REELPAK:?path of the built reelpak}"
fail() { echo "FAIL: $*" >&2; exit 1; }

tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
work=$(mktemp -d)
disk="$work/disk"
mkdir "$disk"
cleanup() {
  cd /
  umount "$disk" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Room for the animation, not for the program file before it.
room=$(($(stat -c %s "$REELPAK") / 2))
mount -t tmpfs -o size=$room tmpfs "$disk" 2>/dev/null || { echo "cannot mount a tmpfs: skipped"; exit 77; }
cd "$disk"
bash "$tools/two_frame_fli.sh" > DEMO.FLI

set +e
"$REELPAK" DEMO > "$work/out.txt" 2>&1
code=$?
set -e
[ "$code" -eq 3 ] || fail "full disk: exit $code, not 3: $(cat "$work/out.txt")"
grep -q '^Disk full writing resulting .EXE file$' "$work/out.txt" || fail "full disk: $(cat "$work/out.txt")"
[ ! -e DEMO.EXE ] || fail "a part of DEMO.EXE was left on the full disk"

mount -o remount,size=$((room * 4)) "$disk" || fail "cannot grow the tmpfs"
"$REELPAK" DEMO > "$work/out.txt" 2>&1 || fail "with room: $(cat "$work/out.txt")"
[ "$(stat -c %s DEMO.EXE)" -eq $(($(stat -c %s "$REELPAK") + $(stat -c %s DEMO.FLI))) ] ||
  fail "with room: DEMO.EXE has the wrong length"
echo "ok"
