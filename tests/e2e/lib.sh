# Shared helpers for the tmux end-to-end tests; source it from a test:
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_start -- "$CELLSMITH"            # 80 x 25 pane, private tmux server
#   e2e_wait_for "Col" || e2e_fail "no status line"
#   e2e_keys M-x                          # tmux key names; e2e_type for text
#   e2e_wait_exit 10; [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
#
# Also: e2e_capture / e2e_capture_escapes / e2e_line N (the pane),
# e2e_expect_screen FILE (diff against expected lines), e2e_wait_gone,
# e2e_wait_line N TEXT, e2e_wait_file FILE,
# e2e_hex (raw bytes, e.g. mouse reports), e2e_signal, e2e_resize,
# e2e_tty_modes (stty -a of the pane), e2e_tty_has (modes checked field by
# field), e2e_cursor ("x,y,shown").
#
# Each test gets its own tmux server (tmux -L, a unique socket name) and a
# scratch folder $E2E_DIR; both go when the script exits, however it exits.
# The pane keeps what the program left on the screen after it ends, so the
# last screen can be checked. Options of e2e_start:
#   -s COLSxROWS   pane size (default 80x25)
#   -t TERM        TERM inside the pane (default tmux-256color)
#   -e VAR=value   environment of the program (repeatable; tmux would
#                  override SHELL if it went through tmux)
#   -C DIR         working folder of the program (default $E2E_DIR)

set -u

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/artkit-e2e.XXXXXX")
E2E_SOCKET_BASE="artkit-$(basename "$0" .sh)-$$-$RANDOM"
E2E_SOCKET="$E2E_SOCKET_BASE-0"
E2E_STARTS=0
E2E_STATUS=""
E2E_TIMEOUT=${E2E_TIMEOUT:-10}

# -u: UTF-8 whatever the locale, as the glyphs need.
e2e_tmux() { tmux -u -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
  local i
  for ((i = 0; i <= E2E_STARTS; i++)); do
    tmux -L "$E2E_SOCKET_BASE-$i" kill-server 2>/dev/null || true
  done
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# Runs the program as a shell runs a job: in a process group of its own that
# has the terminal, so that stop signals work as they do for a user (in the
# pane's own group, which nothing outside could continue, the kernel
# ignores them). Writes its pid and, once it has ended, its exit status
# (128 + n after signal n).
E2E_LAUNCH='
use POSIX;
my $pid = fork() // exit 1;
if ($pid == 0) {
  setpgid(0, 0);
  $SIG{TTOU} = "IGNORE"; tcsetpgrp(0, $$); $SIG{TTOU} = "DEFAULT";
  open(my $f, ">", "$ENV{E2E_DIR}/pid.new"); print $f "$$\n"; close $f;
  rename("$ENV{E2E_DIR}/pid.new", "$ENV{E2E_DIR}/pid");
  exec { $ARGV[0] } @ARGV or POSIX::_exit(127);
}
setpgid($pid, $pid);
$SIG{TTOU} = "IGNORE";
waitpid($pid, 0);
my $s = $?;
tcsetpgrp(0, getpgrp());
my $code = ($s & 127) ? 128 + ($s & 127) : $s >> 8;
open(my $f, ">", "$ENV{E2E_DIR}/status.new"); print $f "$code\n"; close $f;
rename("$ENV{E2E_DIR}/status.new", "$ENV{E2E_DIR}/status");
'

# Starts a program in the pane (ending the one before, if any). Its pid goes to $E2E_DIR/pid, its exit
# status to $E2E_DIR/status; the pane then stays open with the last screen.
e2e_start() {
  local size=80x25 term=tmux-256color dir="$E2E_DIR" envs=()
  while [ $# -gt 0 ]; do
    case "$1" in
      -s) size=$2; shift 2 ;;
      -t) term=$2; shift 2 ;;
      -e) envs+=("$2"); shift 2 ;;
      -C) dir=$2; shift 2 ;;
      --) shift; break ;;
      *) break ;;
    esac
  done
  # One program at a time. A killed server takes a moment to go, and a new
  # session on the same socket could reach it while it dies: each start
  # gets a socket of its own.
  e2e_tmux kill-server 2>/dev/null || true
  E2E_STARTS=$((E2E_STARTS + 1))
  E2E_SOCKET="$E2E_SOCKET_BASE-$E2E_STARTS"
  rm -f "$E2E_DIR/status" "$E2E_DIR/pid"
  # The server starts with the session (an option set first could meet a
  # server with nothing to keep it up). TERM goes with the program's
  # environment: tmux's emulation is the same whatever the pane's TERM says.
  e2e_tmux new-session -d -s e2e -x "${size%x*}" -y "${size#*x}" -e "E2E_DIR=$E2E_DIR" \
    sh -c 'cd "$1" || exit 1; shift; perl -e "$0" -- "$@"; exec sleep 100000' \
    "$E2E_LAUNCH" "$dir" env "TERM=$term" "${envs[@]}" "$@" \; \
    set -g status off \; set -g remain-on-exit on >/dev/null || return 1
  # The pane was made before the status bar went: give it the full size.
  e2e_tmux resize-window -t e2e -x "${size%x*}" -y "${size#*x}" 2>/dev/null || true
  local i
  for ((i = 0; i < 200; i++)); do
    [ -s "$E2E_DIR/pid" ] && return 0
    sleep 0.02
  done
  echo "e2e: the program did not start" >&2
  return 1
}

# Keys by tmux name (Up, F1, M-x, C-c, Enter, Escape) or literal strings.
e2e_keys() { e2e_tmux send-keys -t e2e "$@"; }
# Text typed exactly as given, byte for byte.
e2e_type() { e2e_tmux send-keys -t e2e -l "$1"; }
# Raw bytes as hex (e2e_hex 1b 5b 41), for sequences tmux has no name for.
e2e_hex() { e2e_tmux send-keys -t e2e -H "$@"; }

# The pane as plain text, and with colours and attributes as escapes.
e2e_capture() { e2e_tmux capture-pane -p -t e2e; }
e2e_capture_escapes() { e2e_tmux capture-pane -p -e -t e2e; }
# One line of the pane, 1-based.
e2e_line() { e2e_capture | sed -n "${1}p"; }

# Compares the pane with a file of expected lines (trailing blanks and
# blank lines at the end do not count); prints a diff and returns 1 when
# they differ.
e2e_expect_screen() {
  local strip='s/[[:space:]]*$//'
  diff -u <(sed "$strip" "$1" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}') \
    <(e2e_capture | sed "$strip" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}') >&2
}

# Waits until the pane shows `text` (a fixed string); 1 after the timeout.
e2e_wait_for() {
  local text=$1 timeout=${2:-$E2E_TIMEOUT} end
  end=$(($(date +%s%N) + timeout * 1000000000))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    e2e_capture | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  return 1
}

# Waits until line N of the pane (1-based) holds `text` (a fixed string).
e2e_wait_line() {
  local row=$1 text=$2 timeout=${3:-$E2E_TIMEOUT} end
  end=$(($(date +%s%N) + timeout * 1000000000))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    e2e_line "$row" | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  return 1
}

# Waits until a file the program writes is there and not empty.
e2e_wait_file() {
  local file=$1 timeout=${2:-$E2E_TIMEOUT} end
  end=$(($(date +%s%N) + timeout * 1000000000))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    [ -s "$file" ] && return 0
    sleep 0.05
  done
  return 1
}

# Waits until `text` is no longer on the pane.
e2e_wait_gone() {
  local text=$1 timeout=${2:-$E2E_TIMEOUT} end
  end=$(($(date +%s%N) + timeout * 1000000000))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    e2e_capture | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  return 1
}

# Waits for the program to end and puts its exit status in $E2E_STATUS
# (128 + n after signal n); 1 after the timeout.
e2e_wait_exit() {
  local timeout=${1:-$E2E_TIMEOUT} end
  end=$(($(date +%s%N) + timeout * 1000000000))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    if [ -s "$E2E_DIR/status" ]; then
      E2E_STATUS=$(cat "$E2E_DIR/status")
      return 0
    fi
    sleep 0.05
  done
  return 1
}

e2e_pid() { cat "$E2E_DIR/pid"; }
e2e_signal() { kill -s "$1" "$(e2e_pid)"; }
e2e_resize() { e2e_tmux resize-window -t e2e -x "$1" -y "$2"; }

# The pane's terminal modes as stty prints them, and the cursor as
# "x,y,shown" (0-based).
e2e_tty_modes() { stty -a -F "$(e2e_tmux display -p -t e2e '#{pane_tty}')"; }
e2e_cursor() { e2e_tmux display -p -t e2e '#{cursor_x},#{cursor_y},#{cursor_flag}'; }

# Whether the pane's terminal is in every mode given, as stty -a names them
# ("icanon" on, "-icanon" off). Each field of stty -a is compared whole, so
# "icanon" never matches "-icanon". Prints the first mode not found and
# returns 1.
e2e_tty_has() {
  local fields want
  fields=" $(e2e_tty_modes | tr ';\n' '  ' | tr -s ' ') "
  for want in "$@"; do
    case "$fields" in
      *" $want "*) ;;
      *) echo "$want"; return 1 ;;
    esac
  done
}

# Reports a failure with the pane's contents and ends the test.
# A project kept in $E2E_DIR/NAME.CSM (the save dialog's P), its path in
# E2E_PROJECT once the file is there; e2e_project_steps counts its log's
# rows and e2e_wait_project_steps N waits until there are N.
e2e_save_project() {
  E2E_PROJECT="$E2E_DIR/$1.CSM"
  e2e_keys M-s
  e2e_wait_for "Project" || e2e_fail "no Project in the save dialog"
  e2e_type "P"
  e2e_wait_for "File to Save" || e2e_fail "no name field"
  e2e_type "$1"
  e2e_keys Enter Enter
  e2e_wait_file "$E2E_PROJECT" || e2e_fail "no project written"
}
e2e_project_steps() { sqlite3 "$E2E_PROJECT" "SELECT count(*) FROM steps" 2>/dev/null; }
e2e_wait_project_steps() {
  local end=$(($(date +%s) + E2E_TIMEOUT))
  while [ "$(e2e_project_steps)" != "$1" ] && [ "$(date +%s)" -lt "$end" ]; do sleep 0.05; done
  [ "$(e2e_project_steps)" = "$1" ] || e2e_fail "steps kept: $(e2e_project_steps), not $1"
}

# The cells of an 80-column BIN: "CHARACTER ATTRIBUTE" of column $1, line $2
# of file $3.
e2e_bin_cell() { od -An -tu1 -j $((($2 * 80 + $1) * 2)) -N 2 "$3" | tr -s ' ' | sed 's/^ //'; }

# Saves the canvas as BIN under NAME (Alt+S, B), waits for the file (its
# path in E2E_SAVED) and ends the editor with Alt+X, Y.
e2e_save_bin_and_exit() {
  e2e_keys M-s
  e2e_wait_for "Save Format" || e2e_fail "no save dialog"
  e2e_type "b"
  e2e_wait_for "File to Save" || e2e_fail "no name box"
  e2e_type "$1"
  e2e_keys Enter Enter
  E2E_SAVED=""
  for _ in $(seq 50); do
    E2E_SAVED=$(find "$E2E_DIR" -maxdepth 1 -iname "$1.bin" | head -n 1)
    [ -n "$E2E_SAVED" ] && break
    sleep 0.1
  done
  [ -n "$E2E_SAVED" ] || e2e_fail "nothing saved"
  e2e_keys M-x
  e2e_wait_for "Exit (Yes" || e2e_fail "no Exit prompt"
  e2e_type "y"
  e2e_wait_exit || e2e_fail "the editor did not end"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "---- pane ----" >&2
  e2e_capture >&2 || true
  echo "--------------" >&2
  exit 1
}

# Run directly (as ctest does with every script here), the file checks its
# own helpers on a plain shell command.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  e2e_start -s 100x30 -e SHELL=/given/shell -- \
    sh -c 'echo "ready $SHELL $(stty size)"; read line; echo "got $line"; exit 7' ||
    e2e_fail "cannot start"
  e2e_wait_for "ready /given/shell 30 100" || e2e_fail "size or environment not given"
  e2e_type "hello"
  e2e_keys Enter
  e2e_wait_for "got hello" || e2e_fail "typed text not delivered"
  printf 'ready /given/shell 30 100\nhello\ngot hello\n' >"$E2E_DIR/expected"
  e2e_expect_screen "$E2E_DIR/expected" || e2e_fail "screen differs from the expected"
  echo "got nothing" >"$E2E_DIR/expected"
  e2e_expect_screen "$E2E_DIR/expected" 2>/dev/null && e2e_fail "a wrong screen matched"
  e2e_wait_exit || e2e_fail "no exit status"
  [ "$E2E_STATUS" = 7 ] || e2e_fail "exit status $E2E_STATUS, not 7"
  e2e_wait_for "no such text" 1 && e2e_fail "waited for text that is not there"
  e2e_start -- sh -c 'kill -TERM $$' || e2e_fail "cannot start again"
  e2e_wait_exit && [ "$E2E_STATUS" = 143 ] || e2e_fail "signal status $E2E_STATUS, not 143"
  # The mode check tells a terminal left raw from a restored one.
  e2e_start -- sh -c 'echo cooked; read line; stty raw -echo -isig; echo raw; exec sleep 100' ||
    e2e_fail "cannot start for the mode check"
  e2e_wait_for cooked || e2e_fail "no shell for the mode check"
  missing=$(e2e_tty_has icanon echo isig ixon) || e2e_fail "a cooked terminal lacks $missing"
  e2e_tty_has -icanon >/dev/null && e2e_fail "a cooked terminal passed as raw"
  e2e_keys Enter
  e2e_wait_for raw || e2e_fail "stty raw did not run"
  missing=$(e2e_tty_has -icanon -echo -isig) || e2e_fail "a raw terminal lacks $missing"
  for mode in icanon echo isig; do
    [ "$(e2e_tty_has "$mode")" = "$mode" ] || e2e_fail "a raw terminal passed as having $mode"
  done
  echo "lib.sh: ok"
fi
