#!/usr/bin/env bash
# The real application form program in a terminal: the title screen and its
# menu, one COURiER application typed in (with Backspace as a terminal sends
# it), the title screen again, and Esc to the credit line with exit code 0.
. "$(dirname "$0")/lib.sh"
program=${MEMBERFORM:?MEMBERFORM names the application form binary}

esc=$'\e'
black_on_cyan="${esc}[38;2;0;0;0m${esc}[48;2;0;170;170m"

e2e_start -- "$program" || e2e_fail "cannot start"
e2e_wait_for "MEMBERSHiP APPLiCATiON FORM" || e2e_fail "no title screen"
e2e_wait_for "CODER" || e2e_fail "no menu"
grep -qF "${black_on_cyan}   COURiER   " <<<"$(e2e_capture_escapes)" ||
  e2e_fail "COURiER is not highlighted at start"

e2e_keys Enter
e2e_wait_for "COURiER APPLiCATiON" || e2e_fail "no courier form"
e2e_type "Quilx"
e2e_keys BSpace
e2e_type "l"
e2e_keys Enter
e2e_type "TE"
e2e_keys Enter
for _ in $(seq 19); do e2e_keys Enter; done
e2e_wait_for "Ok, now tell us a little bit" || e2e_fail "no essay screen"
for line in $(seq 10); do
  e2e_type "line $line"
  e2e_keys Enter
done
e2e_keys Space
e2e_wait_for "MEMBERSHiP APPLiCATiON FORM" || e2e_fail "the title screen did not come back"
[ -f "$E2E_DIR/ZUMTEAPP.TXT" ] || e2e_fail "no application file"
head -c 40 "$E2E_DIR/ZUMTEAPP.TXT" | od -c | grep -q 'H   a   n   d   l   e   :' ||
  e2e_fail "application file: $(head -c 40 "$E2E_DIR/ZUMTEAPP.TXT" | od -c)"
grep -qa $'^   Quill\r$' "$E2E_DIR/ZUMTEAPP.TXT" || e2e_fail "the handle was not stored as edited"
grep -qa $'^   line 10\r$' "$E2E_DIR/ZUMTEAPP.TXT" || e2e_fail "the essay was not stored"

e2e_keys Escape
e2e_wait_exit || e2e_fail "Esc did not end the program"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
[ "$(e2e_line 1)" = "ZuM Application Form · coded by Quillpen of ZuM" ] ||
  e2e_fail "credit line: $(e2e_line 1)"
[ -z "$(e2e_capture | sed -n '2,25p' | tr -d ' \n')" ] || e2e_fail "more than the credit line left"
# The program ends with its cursor at the start of row 2: the prompt comes
# there and nothing scrolls the credit line away.
[ "$(e2e_cursor)" = "0,1,1" ] || e2e_fail "cursor after the end: $(e2e_cursor)"
missing=$(e2e_tty_has icanon echo) || e2e_fail "terminal not restored ($missing)"
echo "memberform_menu: ok"
