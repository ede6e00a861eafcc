#!/usr/bin/env bash
# The renderer as a user runs it in a terminal: a pack with one file that
# cannot be read draws the others and names the one on its own line, then
# sums the run up (the progress line is gone when it ends), exit status 1;
# --cat shows an XBin in the terminal's own text, in its colours.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

work="$E2E_DIR/work"
mkdir "$work"
printf '\033[1;33mone' >"$work/one.ans"
# An XBin of 3 x 1: a red full block, "ok" in bright green on blue.
printf 'XBIN\032\003\000\001\000\020\000\333\004o\032k\032' >"$work/two.xb"

e2e_start -C "$work" -- "$editor" --png --out pics one.ans gone.ans two.xb || e2e_fail "cannot start"
e2e_wait_exit 20
[ "$E2E_STATUS" = 1 ] || e2e_fail "exit status $E2E_STATUS, not 1"
# The seconds of the last line vary; the rest of the screen is exact.
cat >"$E2E_DIR/want" <<'LINES'
cellsmith: gone.ans: File not found
3 pictures, 1 failed, N.NN s
LINES
e2e_capture | sed 's/[[:space:]]*$//; s/, [0-9]*\.[0-9][0-9] s$/, N.NN s/' | sed '/^$/d' >"$E2E_DIR/got"
diff -u "$E2E_DIR/want" "$E2E_DIR/got" >&2 ||
  e2e_fail "the pane shows more than the failed file and the summary"
for f in one.ans two.xb; do
  [ "$(head -c 4 "$work/pics/$f.png" | od -An -c | tr -d ' ')" = "211PNG" ] || e2e_fail "no picture of $f"
done
[ ! -e "$work/pics/gone.ans.png" ] || e2e_fail "a picture of the missing file"

e2e_start -C "$work" -- "$editor" --cat two.xb || e2e_fail "cannot start --cat"
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "--cat exit status $E2E_STATUS"
[ "$(e2e_line 1 | sed 's/[[:space:]]*$//')" = "█ok" ] || e2e_fail "--cat shows '$(e2e_line 1)'"
line=$(e2e_capture_escapes | head -1)
case "$line" in
*"38;2;170;0;0"*"█"*"38;2;85;255;85"*"48;2;0;0;170"*ok*) ;;
*) e2e_fail "--cat colours: $(printf %q "$line")" ;;
esac
echo "ok"
