#!/usr/bin/env bash
# cellsmith in mlterm on a virtual X display. mlterm reads an RGB colour
# back as a palette index, so the editor sets the 16 colours to the CGA
# ones while it runs; afterwards every entry must read back (OSC 4 queries)
# as it did before, and the modes as they were. mlterm ignores a bare
# OSC 104, and its reset need not bring back what it showed at start.
set -u
editor=${CELLSMITH:?CELLSMITH names the editor}
tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
. "$tools/x_display.sh" mlterm Xvfb mlterm xdotool
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The RGB read-back, the palette's sixteen entries, the alternate screen
# and Meta modes.
printf '%s' '\033[38;2;1;2;3m\033P$qm\033\\\033[0m' >"$dir/first"
printf '%s' '\033[?1049$p\033[?1036$p\033[?1039$p\033[c' >"$dir/last"
cat >"$dir/run.sh" <<RUN
cd "$dir" || exit 1
sh "$tools/ask_terminal.sh" "$dir/before" "$dir/first" "$dir/last"
"$editor"
stty -a >"$dir/stty"
sh "$tools/ask_terminal.sh" "$dir/after" "$dir/first" "$dir/last"
echo ended >"$dir/ended"
sleep 60
RUN

env -u COLORTERM HOME="$dir" mlterm -e sh "$dir/run.sh" &
pids+=($!)
wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$!" 2>/dev/null | head -n 1)
[ -n "$wid" ] || skip "mlterm cannot start on the virtual display"
xdotool windowfocus "$wid"
for ((i = 0; i < 50; i++)); do
  [ -s "$dir/before" ] && break
  sleep 0.1
done
[ -s "$dir/before" ] || fail "no answers before the editor"
grep -qa $'\e]4;15;rgb:' "$dir/before.raw" ||
  skip "mlterm does not report its palette: $(od -An -c "$dir/before.raw" | head -n 3)"
sleep 1
xdotool key alt+x
sleep 0.8
xdotool key y
for ((i = 0; i < 60; i++)); do
  [ -s "$dir/ended" ] && break
  sleep 0.1
done
[ -s "$dir/ended" ] || fail "Alt+X then Y did not end the editor"
diff "$dir/before" "$dir/after" >&2 || fail "palette or modes not as found"
fields=" $(tr ';\n' '  ' <"$dir/stty" | tr -s ' ') "
for flag in icanon echo isig ixon icrnl opost; do
  case "$fields" in *" $flag "*) ;; *) fail "terminal not sane ($flag)" ;; esac
done
echo "mlterm_palette: ok"
