#!/usr/bin/env bash
# The real editor writing Art text in a terminal: a TheDraw font built from
# its published layout in a folder named with --fonts, the font dialog on
# Alt+D A, two letters typed and the last taken back with Backspace, the art
# saved as BIN and its cells read back.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}

# Cell (column, line) of a BIN file, 80 columns: "character attribute" in
# decimal.
cell() { e2e_bin_cell "$@"; }

# One colour font, COLOURS, spacing 1: A two rows of two cells (X Y, Z W),
# B one cell (#); the other 92 glyphs absent.
font() {
  printf '\023TheDraw FONTS file\032'
  printf '\125\252\000\377\007COLOURS\000\000\000\000\000\000\000\000\000\002\001\021\000'
  local i
  for ((i = 0; i < 94; i++)); do
    case $i in
      32) printf '\000\000' ;;
      33) printf '\014\000' ;;
      *) printf '\377\377' ;;
    esac
  done
  printf '\002\002X\036Y\057\rZ\114W\007\000'
  printf '\001\001#\012\000'
}
mkdir -p "$E2E_DIR/fonts" "$E2E_DIR/data"
font >"$E2E_DIR/fonts/colours.tdf"

e2e_start -e "XDG_DATA_HOME=$E2E_DIR/data" -- "$editor" --fonts "$E2E_DIR/fonts" ||
  e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"

e2e_keys M-d
e2e_wait_for "Draw:" || e2e_fail "no Draw dialog"
e2e_wait_for "A  Art text" || e2e_fail "the dialog lacks Art text"
e2e_type "a"
e2e_wait_for "Fonts:" || e2e_fail "no font dialog"
e2e_wait_for "COLOURS       colour   colours.tdf" || e2e_fail "the font is not listed"
e2e_keys Enter
e2e_wait_gone "Fonts:" || e2e_fail "Enter did not close the font dialog"
e2e_wait_for "▌ArtText▐File:" || e2e_fail "the status line does not show the tool"

e2e_type "AB"
e2e_wait_line 1 "XY #" || e2e_fail "no letters: $(e2e_line 1)"
[[ "$(e2e_line 2)" == "ZW"* ]] || e2e_fail "A's second row: $(e2e_line 2)"
e2e_wait_for "X:▌ 5▐" || e2e_fail "the cursor is not past B"
e2e_keys BSpace
e2e_wait_gone "XY #" || e2e_fail "Backspace did not take B back"
e2e_wait_for "X:▌ 3▐" || e2e_fail "the cursor is not back after A"
e2e_keys Escape
e2e_wait_gone "▌ArtText▐File:" || e2e_fail "Esc did not leave the tool"

e2e_save_bin_and_exit letters
saved=$E2E_SAVED

[ "$(cell 0 0 "$saved")" = "88 30" ] || e2e_fail "cell 0,0: $(cell 0 0 "$saved")"
[ "$(cell 1 0 "$saved")" = "89 47" ] || e2e_fail "cell 1,0: $(cell 1 0 "$saved")"
[ "$(cell 0 1 "$saved")" = "90 76" ] || e2e_fail "cell 0,1: $(cell 0 1 "$saved")"
[ "$(cell 1 1 "$saved")" = "87 7" ] || e2e_fail "cell 1,1: $(cell 1 1 "$saved")"
[ "$(cell 3 0 "$saved")" = "32 7" ] || e2e_fail "B was not taken back: $(cell 3 0 "$saved")"
echo "cellsmith_art_text: ok"
