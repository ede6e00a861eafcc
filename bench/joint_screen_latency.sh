#!/usr/bin/env bash
# Key to screen between two real editors joined to one server, each in a
# tmux pane: bob types one character at a time and ann's pane is read until
# it shows. The figures include tmux's own way from key to pane and the
# time one capture takes, so they are an upper bound.
# With "own" as the third argument bob's own pane is read instead: the same
# way without the joint's part, for comparison.
#   bench/joint_screen_latency.sh CELLSMITH [KEYS [own]]
set -euo pipefail
editor=$(realpath "${1:?the cellsmith binary}")
keys=${2:-50}
reader=ann
[ "${3:-}" = own ] && reader=bob
dir=$(mktemp -d)
tmux_() { tmux -L "joint-latency-$$" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; kill $server 2>/dev/null || true; rm -rf "$dir"' EXIT
mkdir -m 700 "$dir/run"
XDG_RUNTIME_DIR=$dir/run "$editor" --serve "$dir/art.ans" 2>"$dir/server.log" &
server=$!
for _ in $(seq 100); do
  grep -q "join with" "$dir/server.log" 2>/dev/null && break
  sleep 0.05
done
grep -q "join with" "$dir/server.log" || { cat "$dir/server.log" >&2; exit 1; }
for who in ann bob; do
  tmux_ new-session -d -s $who -x 80 -y 25 -c "$dir" \
    "env TERM=tmux-256color XDG_RUNTIME_DIR=$dir/run CELLSMITH_ARTIST=$who $editor --join art"
done
until tmux_ capture-pane -p -t ann | grep -qF "Cellsmith"; do sleep 0.05; done
until tmux_ capture-pane -p -t bob | grep -qF "Cellsmith"; do sleep 0.05; done
sleep 0.5
times=()
text=""
for ((i = 0; i < keys; i++)); do
  c=$(printf "\\x$(printf %x $((97 + i % 26)))")
  text+=$c
  start=$(date +%s%N)
  tmux_ send-keys -t bob -l "$c"
  until [ "$(tmux_ capture-pane -p -t $reader | sed -n 1p)" = "$text" ]; do :; done
  times+=($((($(date +%s%N) - start) / 1000)))
  # Bob's idle editor waits for keys again before the next one.
  sleep 0.15
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
n=${#sorted[@]}
echo "keys $n read on ${reader}'s pane: median $((sorted[n / 2] / 1000)).$(printf %03d $((sorted[n / 2] % 1000))) ms," \
  "95th percentile $((sorted[n * 95 / 100] / 1000)).$(printf %03d $((sorted[n * 95 / 100] % 1000))) ms," \
  "most $((sorted[n - 1] / 1000)).$(printf %03d $((sorted[n - 1] % 1000))) ms"
