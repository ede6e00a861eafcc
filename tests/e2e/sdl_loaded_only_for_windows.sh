#!/usr/bin/env bash
# SDL2 is loaded only when a window opens: a terminal run of the editor, its
# PNG export and a self-playing program's /? never map it, while a window on
# SDL's offscreen driver does (which shows the check can see it). The
# dynamic loader's own log (LD_DEBUG=libs) lists every library it loads,
# dlopen'ed ones included.
. "$(dirname "$0")/lib.sh"
editor=${CELLSMITH:?CELLSMITH names the editor binary}
reelpak=${REELPAK:?REELPAK names the player binary}
tools=$(cd "$(dirname "$0")/../e2e_tools" && pwd)
cd "$E2E_DIR"
# The windows below draw on SDL's offscreen driver without OpenGL (Mesa's
# software GL leaks at exit, which the sanitizer build reports).
export __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent

# The loader's log of one run: LD_DEBUG_OUTPUT gets the process id appended.
loaded() { cat "$E2E_DIR/$1".* 2>/dev/null | grep -c 'libSDL2' || true; }

for program in "$editor" "$reelpak"; do
  if readelf -d "$program" | grep -q 'NEEDED.*SDL'; then e2e_fail "$program links SDL2"; fi
done

cp "$reelpak" reelpak
bash "$tools/two_frame_fli.sh" > DEMO.FLI
./reelpak DEMO > /dev/null || e2e_fail "conversion"

LD_DEBUG=libs LD_DEBUG_OUTPUT="$E2E_DIR/help" ./DEMO.EXE '/?' > /dev/null
[ "$(loaded help)" = 0 ] || e2e_fail "DEMO.EXE /? loaded SDL2"

DISPLAY=:0 SDL_VIDEODRIVER=offscreen LD_DEBUG=libs LD_DEBUG_OUTPUT="$E2E_DIR/window" \
  ./DEMO.EXE /t1 /s9 > /dev/null 2>&1 < /dev/null
[ "$(loaded window)" != 0 ] || e2e_fail "the window did not load SDL2: the check sees nothing"

printf 'A\x1b[1;33mB' > art.ans
LD_DEBUG=libs LD_DEBUG_OUTPUT="$E2E_DIR/png" "$editor" --png art.ans art.png ||
  e2e_fail "--png failed"
[ -s art.png ] || e2e_fail "no art.png"
[ "$(loaded png)" = 0 ] || e2e_fail "--png loaded SDL2"

e2e_start -e LD_DEBUG=libs -e LD_DEBUG_OUTPUT="$E2E_DIR/terminal" -- "$editor" ||
  e2e_fail "cannot start"
e2e_wait_for "Cellsmith v1.00" || e2e_fail "no status line"
e2e_keys M-x
e2e_wait_for "Exit (Yes/No/Shell)" || e2e_fail "no Exit prompt"
e2e_type "y"
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
[ "$(loaded terminal)" = 0 ] || e2e_fail "the editor in the terminal loaded SDL2"

# The editor's window, with no terminal on standard input: it loads SDL2;
# a termination request ends it.
SDL_VIDEODRIVER=offscreen LD_DEBUG=libs LD_DEBUG_OUTPUT="$E2E_DIR/edwindow" \
  "$editor" --window < /dev/null > /dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do
  [ "$(loaded edwindow)" != 0 ] && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid" || true
[ "$(loaded edwindow)" != 0 ] || e2e_fail "cellsmith --window did not load SDL2"
echo "ok"
