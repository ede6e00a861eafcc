// A test-only program that shows what the terminal backend delivers: the
// keys as their bytes, the pointer, all 256 glyphs in colours, blinking
// cells. Driven by tests/e2e/terminal_*.sh.
//   Alt+X ends with status 0, Alt+E with status 3, Alt+K by abort(), Alt+L
//   hangs in a loop that never polls.
//   Alt+S runs the shell, Alt+B switches the bit-7 mode, Alt+P shows the
//   pointer, Alt+R turns break requests on, Alt+M sets the text mode the
//   display has room for (at least 80 x 25) and marks its last row and
//   column.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/terminal_backend.h"
#include "platform/text/backend.h"
#include "platform/text/keyboard.h"
#include "platform/text/mouse.h"
#include "platform/text/shell.h"
#include "platform/text/text_screen.h"
#include "platform/text/timer.h"

namespace {

using namespace platform;

void Put(int row, int column, const std::string& text, uint8_t attribute = 7) {
  uint8_t* screen = ScreenMemory();
  for (size_t i = 0; i < text.size() && column + int(i) < ScreenColumns(); ++i) {
    size_t at = size_t(row) * size_t(ScreenRowBytes()) + size_t(column + int(i)) * 2;
    screen[at] = uint8_t(text[i]);
    screen[at + 1] = attribute;
  }
}

void ClearRow(int row) { Put(row, 0, std::string(size_t(ScreenColumns()), ' ')); }

std::string Hex(const Key& key) {
  std::string out;
  char buffer[4];
  for (unsigned char c : key) {
    std::snprintf(buffer, sizeof buffer, "%02X", c);
    if (!out.empty()) out += ' ';
    out += buffer;
  }
  return out;
}

std::string OnTermination(int signal) {
  // A hook may show something and pause while it saves; the backend must
  // not run it a second time from there.
  Put(18, 0, "saving");
  PauseMs(20);
  if (const char* path = std::getenv("PROBE_HOOK_FILE")) {
    if (FILE* f = std::fopen(path, "w")) {
      std::fprintf(f, "hook %d\n", signal);
      std::fclose(f);
    }
  }
  return "probe: ended by signal " + std::to_string(signal);
}

void DrawStatic() {
  ClearScreenMemory();
  Put(0, 0, "term probe: Alt+X quit, Alt+E exit 3, Alt+S shell, Alt+B blink, Alt+P pointer");
  for (int b = 0; b < 256; ++b) {
    int row = 2 + b / 32;
    int column = (b % 32) * 2;
    uint8_t* cell = ScreenMemory() + row * ScreenRowBytes() + column * 2;
    cell[0] = uint8_t(b);
    cell[1] = uint8_t(b % 16 == 0 ? 7 : b % 16);
  }
  Put(11, 0, "blink:");
  Put(11, 7, "BLINKING", 0x8E);
  Put(11, 16, "steady", 0x0E);
}

// The mode the display has room for, drawn as at the start, with what it
// is on row 15 and its last cells marked: "last row" at the left of the
// last row, "<E>" ending in its last column.
void TakeDisplaySize() {
  int columns = 0, rows = 0;
  DisplaySize(columns, rows);
  SetScreenSize(std::max(columns, kScreenColumns), std::max(rows, kScreenRows));
  DrawStatic();
  int last = ScreenRows() - 1;
  Put(15, 0,
      "mode " + std::to_string(ScreenColumns()) + " x " + std::to_string(ScreenRows()) +
          " for a display of " + std::to_string(columns) + " x " + std::to_string(rows));
  Put(last, 0, "last row");
  Put(last, ScreenColumns() - 3, "<E>");
}

}  // namespace

int main() {
  std::string error;
  if (!terminal::Install(error)) {
    std::fprintf(stderr, "term_probe: %s\n", error.c_str());
    return 1;
  }
  SetTerminationHook(OnTermination);
  DrawStatic();
  SetCursorPosition(24, 0);
  std::string log;
  int count = 0;
  int breaks = 0;
  for (;;) {
    Key key = PollKey();
    int x, y, buttons;
    MouseGetState(x, y, buttons);
    ClearRow(14);
    Put(14, 0,
        "mouse " + std::to_string(x / 8) + "," + std::to_string(y / 8) +
            (buttons & 1 ? " held" : " up"));
    if (TakeBreakRequest()) {
      ClearRow(17);
      Put(17, 0, "break requested " + std::to_string(++breaks));
    }
    if (key.empty()) continue;
    if (key == ExtendedKey(ScanCode::AltX)) break;
    if (key == ExtendedKey(ScanCode::AltE)) {
      terminal::Uninstall();
      return 3;
    }
    if (key == ExtendedKey(ScanCode::AltK)) std::abort();
    if (key == ExtendedKey(ScanCode::AltL)) {
      Put(18, 0, "stuck");
      Present();
      volatile int spin = 0;
      for (;;) spin = 1 - spin;
    }
    if (key == ExtendedKey(ScanCode::AltB)) SetBlinkMode(!BlinkMode());
    if (key == ExtendedKey(ScanCode::AltP)) MouseShow();
    if (key == ExtendedKey(ScanCode::AltM)) TakeDisplaySize();
    if (key == ExtendedKey(ScanCode::AltR)) {
      EnableBreakRequests(true);
      Put(17, 0, "breaks on");
    }
    if (key == ExtendedKey(ScanCode::AltS)) {
      ShellOutcome outcome = RunShell();
      ClearRow(16);
      Put(16, 0,
          outcome == ShellOutcome::kRan           ? "shell: ran"
          : outcome == ShellOutcome::kOutOfMemory ? "shell: out of memory"
                                                  : "shell: cannot start");
    }
    log = "[" + Hex(key) + "]" + log;
    if (log.size() > 70) log.resize(70);
    ClearRow(12);
    Put(12, 0, "keys " + log);
    ClearRow(13);
    Put(13, 0, "count " + std::to_string(++count));
  }
  terminal::Uninstall();
  return 0;
}
