#!/usr/bin/env bash
# The command lines of the three real programs: --help and --version answer
# on standard output with exit code 0, an unknown option or an argument too
# many gets the usage on standard error and exit code 2, and none of these
# touches the terminal. (A program made by reelpak keeps its own options:
# reelpak_program.sh.)
. "$(dirname "$0")/lib.sh"
: "${CELLSMITH:?path of the built cellsmith}" "${MEMBERFORM:?}" "${REELPAK:?}"

work="$E2E_DIR/work"
mkdir -p "$work"
cd "$work"
# reelpak finds its own file by its bare name in the current folder.
cp "$REELPAK" reelpak
cellsmith=$CELLSMITH
memberform=$MEMBERFORM

# run CODE COMMAND...: runs it with no terminal, leaves out.txt and err.txt.
run() {
  local want=$1 got
  shift
  set +e
  "$@" < /dev/null > out.txt 2> err.txt
  got=$?
  set -e
  [ "$got" -eq "$want" ] || e2e_fail "'$*' exited with $got, not $want: $(cat out.txt err.txt)"
}
expect_in() { grep -qF -- "$2" "$1" || e2e_fail "$1 lacks \"$2\": $(cat "$1")"; }
expect_empty() { [ ! -s "$1" ] || e2e_fail "$1 is not empty: $(cat "$1")"; }

set -e
for program in cellsmith memberform reelpak; do
  case $program in
    cellsmith) command=$cellsmith version="cellsmith 1.00 beta 2" ;;
    memberform) command=$memberform version="memberform 1.0" ;;
    reelpak) command=./reelpak version="reelpak 1.2" ;;
  esac

  run 0 "$command" --help
  expect_empty err.txt
  [ "$(head -n 1 out.txt | cut -d' ' -f1-2)" = "Usage: $program" ] ||
    e2e_fail "$program --help does not begin with its usage: $(head -n 1 out.txt)"
  expect_in out.txt "--help"
  expect_in out.txt "--version"
  grep -q $'\e' out.txt && e2e_fail "$program --help wrote control sequences"

  run 0 "$command" --version
  expect_empty err.txt
  [ "$(cat out.txt)" = "$version" ] || e2e_fail "$program --version: $(cat out.txt)"

  for bad in --bogus -x --help=yes; do
    run 2 "$command" "$bad"
    expect_empty out.txt
    expect_in err.txt "$program: "
    expect_in err.txt "Usage: $program"
  done
  expect_in err.txt "option '--help' takes no value"

  # An answer that cannot be written is a failure.
  run 1 sh -c '"$0" --help > /dev/full' "$command"
done

run 2 "$cellsmith" --nonsense art.ans
expect_in err.txt "cellsmith: unknown option '--nonsense'"
run 2 "$cellsmith" one.ans two.ans
expect_in err.txt "cellsmith: unexpected argument 'two.ans'"
run 2 "$memberform" APPLY
expect_in err.txt "memberform: unexpected argument 'APPLY'"
run 0 "$cellsmith" --help
expect_in out.txt "Alt+key: where the terminal cannot send Alt, press Esc and then the key within a"

# In a terminal: the answers leave its modes exactly as they were.
cat > "$work/modes.sh" <<'SCRIPT'
cd "$1" && shift
for command in "$@"; do
  for option in --help --version --bogus; do
    before=$(stty -g)
    "$command" "$option" > /dev/null 2>&1
    [ "$(stty -g)" = "$before" ] || echo "CHANGED $command $option"
  done
done
echo "MODES DONE"
SCRIPT
e2e_start -- sh "$work/modes.sh" "$work" "$cellsmith" "$memberform" ./reelpak ||
  e2e_fail "cannot start the shell"
e2e_wait_for "MODES DONE" || e2e_fail "the terminal run did not finish"
e2e_capture | grep -q CHANGED && e2e_fail "terminal modes changed"
echo "command lines: ok"
