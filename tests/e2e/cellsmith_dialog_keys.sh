#!/usr/bin/env bash
# The dialogs' keys in the real editor: a key file adds F12 to the Exit
# prompt's yes; Alt+H in the prompt shows its keys, F12 among them, Esc
# gives the prompt back, and F12 then ends the editor.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

keys=$("$editor" --keys) || e2e_fail "--keys failed"
grep -q '^exit-yes  *Y, Enter (Exit prompt)  *exit$' <<<"$keys" ||
  e2e_fail "--keys has no exit-yes line: $keys"

mkdir -p "$E2E_DIR/config/cellsmith"
printf 'F12 exit-yes\n' >"$E2E_DIR/config/cellsmith/keys"
e2e_start -e "XDG_CONFIG_HOME=$E2E_DIR/config" -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line: $(e2e_line 25)"
e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_keys M-h
e2e_wait_for "Keys in the Exit prompt:" || e2e_fail "no key help over the prompt: $(e2e_capture)"
e2e_wait_for "F12, Y, Enter" || e2e_fail "the key help lacks F12: $(e2e_capture)"
e2e_keys Escape
e2e_wait_gone "Keys in the Exit prompt:" || e2e_fail "Esc left the key help"
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "the Exit prompt did not come back: $(e2e_capture)"
e2e_keys F12
e2e_wait_exit && [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "cellsmith_dialog_keys: ok"
