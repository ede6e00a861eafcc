#!/usr/bin/env bash
# The real editor's keys: --keys and --help list them from the key map; a
# key file binds Alt+Q to undo and F11 to the brush, and its bad line is on
# the status line at start and on the shell's screen once the editor ends;
# Alt+H shows the keys and Esc takes them away.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

keys=$("$editor" --keys) || e2e_fail "--keys failed"
grep -q '^undo  *Alt+Z, Alt+Backspace  *undo the last change$' <<<"$keys" ||
  e2e_fail "--keys has no undo line: $keys"
grep -q '^brush  *B (Draw dialog)  *take the brush$' <<<"$keys" || e2e_fail "--keys has no brush"
help=$("$editor" --help) || e2e_fail "--help failed"
grep -q '^  Alt+D  *draw: the tools and their switches$' <<<"$help" || e2e_fail "--help lacks Alt+D"
grep -q '^  Alt+1\.\.\.Alt+9  *switch to the document of that number$' <<<"$help" ||
  e2e_fail "--help lacks Alt+1...Alt+9"

mkdir -p "$E2E_DIR/config/cellsmith"
printf '# mine\nAlt+Q undo\nAlt+Q frobnicate\nF11 brush\n' >"$E2E_DIR/config/cellsmith/keys"
e2e_start -e "XDG_CONFIG_HOME=$E2E_DIR/config" -- "$editor" || e2e_fail "cannot start"
e2e_wait_for 'keys:3: no command' || e2e_fail "no problem shown: $(e2e_line 25)"
e2e_type "xyz"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "the status line did not come back: $(e2e_line 25)"
e2e_wait_for "xyz" || e2e_fail "typing did not show"
e2e_keys M-q
e2e_wait_gone "xyz" || e2e_fail "Alt+Q did not undo: '$(e2e_line 1)'"
[ "$(e2e_line 1 | sed 's/[[:space:]]*$//')" = "xy" ] || e2e_fail "Alt+Q left '$(e2e_line 1)'"
e2e_keys F11
e2e_wait_for "Brush" || e2e_fail "F11 did not take the brush"
e2e_keys M-h
e2e_wait_for "Page 1 of" || e2e_fail "no key help"
e2e_keys Escape
e2e_wait_gone "Page 1 of" || e2e_fail "Esc left the key help"
e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_keys y
e2e_wait_exit && [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
# The shell's screen with its wrapped lines joined.
said="cellsmith: $E2E_DIR/config/cellsmith/keys:3: no command is called \"frobnicate\""
for ((i = 0; i < 100; i++)); do
  e2e_tmux capture-pane -p -J -t e2e | grep -qF -- "$said" && break
  sleep 0.05
done
e2e_tmux capture-pane -p -J -t e2e | grep -qF -- "$said" ||
  e2e_fail "the problem is not on the shell's screen: $(e2e_capture)"
echo "cellsmith_keys: ok"
