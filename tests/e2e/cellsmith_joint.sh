#!/usr/bin/env bash
# Two real editors joined to one served canvas, each in a terminal of its
# own: each sees what the other types, and the other's cursor as a marker
# cell; Alt+J lists both; when the server stops, both say so and offer a
# rescue save.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

runtime="$E2E_DIR/run"
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime "$editor" --serve "$E2E_DIR/art.ans" 2>"$E2E_DIR/server.log" &
server=$!
trap 'kill $server 2>/dev/null; e2e_cleanup' EXIT
for _ in $(seq 100); do
  grep -q "join with" "$E2E_DIR/server.log" 2>/dev/null && break
  sleep 0.05
done
grep -q "join with: cellsmith --join art" "$E2E_DIR/server.log" || e2e_fail "server did not start"

# Ann in the test's pane, Bob in a second window of the same tmux server.
e2e_start -e "XDG_RUNTIME_DIR=$runtime" -e CELLSMITH_ARTIST=ann -- "$editor" --join art ||
  e2e_fail "cannot start ann"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "ann has no status line"
e2e_tmux new-window -d -t e2e -n bob -c "$E2E_DIR" \
  "env TERM=tmux-256color XDG_RUNTIME_DIR=$runtime CELLSMITH_ARTIST=bob $editor --join art; sleep 100"
bob_capture() { e2e_tmux capture-pane -p -t e2e:bob; }
for _ in $(seq 100); do
  bob_capture | grep -qF "Cellsmith v1.00" && break
  sleep 0.05
done

e2e_type "Hello from ann"
e2e_tmux send-keys -t e2e:bob Down Down
e2e_tmux send-keys -t e2e:bob -l "bob here"
e2e_wait_for "bob here" || e2e_fail "ann does not see bob's typing"
for _ in $(seq 100); do
  bob_capture | grep -qF "Hello from ann" && break
  sleep 0.05
done
# Each one's marker after their text bears their initial.
[ "$(bob_capture | sed -n 1p)" = "Hello from annA" ] || e2e_fail "bob does not see ann's typing"
[ "$(e2e_line 3)" = "bob hereB" ] || e2e_fail "line 3 on ann's screen: $(e2e_line 3)"

# Bob's cursor stands after his text: on ann's screen a cell in his colour
# (bright white on green) bearing his initial; the art under it is blank.
esc=$'\e'
marker="${esc}[38;2;255;255;255m${esc}[48;2;0;170;0mB"
e2e_capture_escapes | sed -n 3p | grep -qF "bob here${marker}" || e2e_fail "no marker after bob's text"

e2e_keys M-j
e2e_wait_for "ann (you)" || e2e_fail "Alt+J does not list ann"
e2e_capture | grep -qF "bob" || e2e_fail "Alt+J does not list bob"
e2e_keys Escape
e2e_wait_gone "ann (you)" || e2e_fail "the list stays"

kill -TERM $server
wait $server
grep -q "saved $E2E_DIR/art.ans (stopping)" "$E2E_DIR/server.log" || e2e_fail "no save on stop"
grep -q "Hello from ann" "$E2E_DIR/art.ans" || e2e_fail "the saved file lacks ann's text"
e2e_wait_for "The joint's server has gone." || e2e_fail "ann is not told the server went"
for _ in $(seq 100); do
  bob_capture | grep -qF "server has gone" && break
  sleep 0.05
done
bob_capture | grep -qF "server has gone" || e2e_fail "bob is not told the server went"
e2e_keys n
e2e_wait_for "Left the joint: the canvas stays here" || e2e_fail "no word after leaving"
[ "$(e2e_line 1)" = "Hello from ann" ] || e2e_fail "ann's canvas was not kept"
e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_keys y
e2e_wait_exit 10 || e2e_fail "ann's editor did not end"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "PASS"
