#!/usr/bin/env bash
# Every way out of the terminal backend gives the terminal back: signals
# from outside (with the termination hook), a crash, a stop and resume, and
# the shell started from inside the program.
. "$(dirname "$0")/lib.sh"
probe=${TERM_PROBE:?TERM_PROBE names the probe program}

expect_restored() {
  local missing
  missing=$(e2e_tty_has icanon echo isig ixon) || e2e_fail "$1: terminal not restored ($missing)"
}

start_probe() {
  e2e_start -e "PROBE_HOOK_FILE=$E2E_DIR/hook" "$@" -- "$probe" || e2e_fail "cannot start"
  e2e_wait_for "term probe" || e2e_fail "no first screen"
}

# Told to end from outside: the hook runs, its message shows (not after a
# hang-up), the status is 128 + the signal.
for case in TERM:143:15 INT:130:2 HUP:129:1; do
  IFS=: read -r name status number <<<"$case"
  rm -f "$E2E_DIR/hook"
  start_probe
  e2e_signal "$name"
  e2e_wait_exit || e2e_fail "SIG$name did not end it"
  [ "$E2E_STATUS" = "$status" ] || e2e_fail "SIG$name: status $E2E_STATUS"
  [ "$(cat "$E2E_DIR/hook" 2>/dev/null)" = "hook $number" ] || e2e_fail "SIG$name: hook not run"
  if [ "$name" = HUP ]; then
    e2e_capture | grep -qF "ended by signal" && e2e_fail "message after a hang-up"
  else
    e2e_wait_for "probe: ended by signal $number" 2 || e2e_fail "SIG$name: no message"
  fi
  expect_restored "SIG$name"
done

# A closed terminal often sends SIGHUP twice; the hook still runs.
rm -f "$E2E_DIR/hook"
start_probe
e2e_signal HUP
e2e_signal HUP
e2e_wait_exit || e2e_fail "double SIGHUP did not end it"
[ "$E2E_STATUS" = 129 ] || e2e_fail "double SIGHUP: status $E2E_STATUS"
[ "$(cat "$E2E_DIR/hook" 2>/dev/null)" = "hook 1" ] || e2e_fail "double SIGHUP: hook cut short"

# A program stuck without polling is ended by a second SIGTERM a second
# after the first, with the terminal restored.
start_probe
e2e_keys M-l
e2e_wait_for "stuck" || e2e_fail "probe did not hang"
e2e_signal TERM
sleep 1.2
[ -z "$(cat "$E2E_DIR/status" 2>/dev/null)" ] || e2e_fail "a stuck program ended on one SIGTERM"
e2e_signal TERM
e2e_wait_exit || e2e_fail "second SIGTERM did not end the stuck program"
[ "$E2E_STATUS" = 143 ] || e2e_fail "stuck: status $E2E_STATUS"
expect_restored "stuck"

# With break requests on, SIGINT is Ctrl+Break: noted, and the program goes on.
start_probe
e2e_keys M-r
e2e_wait_for "breaks on" || e2e_fail "break requests not turned on"
e2e_signal INT
e2e_wait_for "break requested 1" || e2e_fail "SIGINT not taken as a break request"
[ -z "$(cat "$E2E_DIR/status" 2>/dev/null)" ] || e2e_fail "SIGINT ended the program"
e2e_keys M-x
e2e_wait_exit && [ "$E2E_STATUS" = 0 ] || e2e_fail "after a break: status $E2E_STATUS"

# A crash (abort) restores the terminal and still ends by the signal.
start_probe
e2e_keys M-k
e2e_wait_exit || e2e_fail "abort did not end it"
[ "$E2E_STATUS" = 134 ] || e2e_fail "abort: status $E2E_STATUS"
expect_restored "abort"

# A stop from outside gives the terminal back; continuing takes it again
# and repaints over what was typed meanwhile.
start_probe
e2e_signal TSTP
for _ in $(seq 100); do
  e2e_tty_has icanon >/dev/null && break
  sleep 0.05
done
expect_restored "stopped"
e2e_type "typed-while-stopped"
e2e_wait_for "typed-while-stopped" || e2e_fail "no echo while stopped"
e2e_signal CONT
e2e_wait_gone "typed-while-stopped" || e2e_fail "no repaint after SIGCONT"
e2e_tty_has -icanon >/dev/null || e2e_fail "raw mode not taken back"
e2e_keys M-x
e2e_wait_exit && [ "$E2E_STATUS" = 0 ] || e2e_fail "after resume: status $E2E_STATUS"

# The shell: cooked mode, Ctrl+C is the shell's, the screen comes back.
start_probe -e SHELL=/bin/sh -e "ENV=" -e "PS1=shell-prompt> "
e2e_keys M-s
e2e_wait_for "shell-prompt>" || e2e_fail "no shell prompt"
e2e_type 'echo answer-$((6 * 7))'
e2e_keys Enter
e2e_wait_for "answer-42" || e2e_fail "shell did not run the command"
e2e_keys C-c
sleep 0.2
[ -z "$(cat "$E2E_DIR/status" 2>/dev/null)" ] || e2e_fail "Ctrl+C in the shell ended the program"
e2e_type 'exit'
e2e_keys Enter
e2e_wait_for "shell: ran" || e2e_fail "no return from the shell"
e2e_wait_gone "answer-42" || e2e_fail "screen not repainted after the shell"
e2e_tty_has -icanon >/dev/null || e2e_fail "raw mode not taken back after the shell"
e2e_keys M-x
e2e_wait_exit && [ "$E2E_STATUS" = 0 ] || e2e_fail "after the shell: status $E2E_STATUS"

# A shell that cannot start is told apart from one that exits with 127.
start_probe -e SHELL=/nonexistent/shell
e2e_keys M-s
e2e_wait_for "shell: cannot start" || e2e_fail "missing shell not reported"
e2e_keys M-x
e2e_wait_exit || e2e_fail "did not end"
printf '#!/bin/sh\nexit 127\n' >"$E2E_DIR/exit127"
chmod +x "$E2E_DIR/exit127"
start_probe -e "SHELL=$E2E_DIR/exit127"
e2e_keys M-s
e2e_wait_for "shell: ran" || e2e_fail "a shell exiting 127 was not reported as run"
e2e_keys M-x
e2e_wait_exit || e2e_fail "did not end"
echo "terminal_signals: ok"
