#!/usr/bin/env bash
# Bytes a program writes for each typed character, as the terminal it runs
# in receives them: the program runs in a tmux pane of 80 x 25, ten
# characters are typed to settle it, then thirty more, 0.1 s apart, with
# the pane's output captured (pipe-pane). The editor's goal is no more than
# a plain text editor showing the cursor's line and column, measured the
# same way:
#
#   bench/typed_bytes.sh build/release/cellsmith/cellsmith
#   bench/typed_bytes.sh OTHER-EDITOR [ITS OPTIONS] /tmp/scratch.txt
set -u
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
command -v tmux >/dev/null || { echo "needs tmux" >&2; exit 77; }
socket="typed-bytes-$$"
out=$(mktemp)
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -f "$out"' EXIT
quoted=$(printf '%q ' "$@")
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "TERM=tmux-256color $quoted; sleep 100"
sleep 1.5
tmux -L "$socket" send-keys -l "abcdefghij"
sleep 0.5
tmux -L "$socket" pipe-pane -o "cat >> $out"
typed=0
for c in $(echo klmnopqrstuvwxyzabcdefghijklmn | fold -w1); do
  tmux -L "$socket" send-keys -l "$c"
  typed=$((typed + 1))
  sleep 0.1
done
sleep 0.3
tmux -L "$socket" pipe-pane
bytes=$(wc -c <"$out")
awk -v b="$bytes" -v n="$typed" 'BEGIN { printf "%d bytes for %d characters: %.1f a character\n", b, n, b / n }'
