// A test-only program that follows the text window's size as a program
// that takes larger text modes does: whenever the window holds another
// number of cells it sets that mode (at least 80 x 25), draws it and writes
// the cells the window holds ("COLUMNS ROWS") as a line on standard
// output. The mode is blue with its last column and last row red, so that
// a picture of the window shows where the mode ends. Driven by
// tests/e2e/window_*.sh; ends when the window is closed (Alt+X).
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/text/keyboard.h"
#include "platform/text/text_screen.h"
#include "platform/window/text_window.h"

namespace {

using namespace platform;

void Paint() {
  uint8_t* screen = ScreenMemory();
  for (int row = 0; row < ScreenRows(); ++row) {
    for (int column = 0; column < ScreenColumns(); ++column) {
      bool edge = row == ScreenRows() - 1 || column == ScreenColumns() - 1;
      uint8_t* cell = screen + row * ScreenRowBytes() + column * 2;
      cell[0] = ' ';
      cell[1] = edge ? 0x40 : 0x10;
    }
  }
}

}  // namespace

int main() {
  std::string error;
  if (!window::Install("window probe", error)) {
    std::fprintf(stderr, "window_probe: %s\n", error.c_str());
    return 1;
  }
  SetCursorVisible(false);
  int heldColumns = 0;
  int heldRows = 0;
  for (;;) {
    int columns = 0;
    int rows = 0;
    DisplaySize(columns, rows);
    if (columns != heldColumns || rows != heldRows) {
      SetScreenSize(std::max(columns, kScreenColumns), std::max(rows, kScreenRows));
      Paint();
      Present();
      std::printf("%d %d\n", columns, rows);
      std::fflush(stdout);
      heldColumns = columns;
      heldRows = rows;
    }
    if (PollKey() == ExtendedKey(ScanCode::AltX)) break;
  }
  window::Uninstall();
  return 0;
}
