#!/usr/bin/env bash
# The real editor in a terminal: a layer typed on shows over the art below
# it, hiding it shows the art again, and a BIN save holds the picture.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

e2e_start -- "$editor" || e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"

e2e_type "XY"
e2e_wait_line 1 "XY" || e2e_fail "typing: $(e2e_line 1)"
e2e_keys Home M-q
e2e_wait_for "Layers:" || e2e_fail "no Layers dialog"
e2e_keys n
e2e_wait_for "Layer 2" || e2e_fail "no new layer in the list"
e2e_keys Escape
e2e_wait_for "▌L2    ▐" || e2e_fail "the status line does not show the layer in hand"
e2e_type "Q"
e2e_wait_line 1 "QY" || e2e_fail "the new layer hides the art below: $(e2e_line 1)"
e2e_keys M-q
e2e_wait_for "Layers:" || e2e_fail "no Layers dialog"
e2e_keys v Escape
e2e_wait_line 1 "XY" || e2e_fail "the hidden layer still shows: $(e2e_line 1)"
e2e_keys M-q
e2e_wait_for "Layers:" || e2e_fail "no Layers dialog"
e2e_keys v Escape
e2e_wait_line 1 "QY" || e2e_fail "the layer shown again: $(e2e_line 1)"

e2e_keys M-s
e2e_wait_for "Save File" || e2e_fail "no save dialog"
e2e_keys b
e2e_type "ART"
e2e_keys Enter Enter
e2e_wait_file "$E2E_DIR/ART.BIN" || e2e_fail "no ART.BIN"
[ "$(head -c 4 "$E2E_DIR/ART.BIN" | od -An -tx1 | tr -d ' \n')" = "51075907" ] ||
  e2e_fail "ART.BIN does not hold the picture: $(head -c 8 "$E2E_DIR/ART.BIN" | od -An -tx1)"

e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_keys y
e2e_wait_exit || e2e_fail "y did not end the editor"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "cellsmith_layers: ok"
