# Sourced by the end-to-end tests that run a real terminal on a virtual X
# display: ". x_display.sh NAME TOOL...". Skips (exit 77) unless every TOOL
# is installed and Xvfb starts; makes the scratch folder $dir (artkit-NAME.*),
# kills every pid in $pids and removes $dir on exit, and exports DISPLAY.
skip() {
  echo "SKIP: $*"
  exit 77
}
x_display_name=$1
shift
for tool in "$@"; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/dev test installs it)"
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/artkit-$x_display_name.XXXXXX")
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
pids+=($!)
for ((i = 0; i < 100; i++)); do
  [ -s "$dir/display" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || break
  sleep 0.05
done
[ -s "$dir/display" ] || skip "Xvfb cannot start: $(tail -n 3 "$dir/xvfb.log")"
export DISPLAY=":$(tr -d '\n' <"$dir/display")"

# What a run that starts the editor says when it fails: why, then what the
# editor wrote to $dir/editor.log.
fail() {
  echo "FAIL: $*" >&2
  [ -s "$dir/editor.log" ] && sed 's/^/editor: /' "$dir/editor.log" >&2
  exit 1
}
