# Run inside a terminal: asks it, in raw mode, the questions in file $2 (a
# printf format), its sixteen palette entries (OSC 4), then the questions in
# file $3, which end with a device attributes request so that the reading
# knows when the answers are all in; the answers, as od -c shows them, go to
# file $1.
saved=$(stty -g)
stty raw -echo min 0 time 5
printf "$(cat "$2")"
n=0
while [ $n -lt 16 ]; do
  printf '\033]4;%d;?\033\\' $n
  n=$((n + 1))
done
printf "$(cat "$3")"
: >"$1.raw"
for i in 1 2 3 4 5 6 7 8 9 10; do
  dd bs=4096 count=1 2>/dev/null >>"$1.raw"
  grep -q '\[?[0-9;]*c' "$1.raw" && break
done
od -An -c "$1.raw" >"$1"
stty "$saved"
