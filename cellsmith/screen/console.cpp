#include "cellsmith/screen/console.h"

#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

struct Console {
  int foreground = 7;  // 0-31; 16 and above set attribute bit 7
  int background = 0;  // 0-15; shown as 0-7
  int row = 1;         // 1 to the screen's rows (25)
  int column = 1;      // 1 to its columns (80), or one more while pending at the row's end
};

Console gConsole;
void (*gWaitStep)() = nullptr;

uint8_t ConsoleAttribute() {
  int attribute = (gConsole.background & 7) * 16 + (gConsole.foreground & 15);
  if (gConsole.foreground >= 16) attribute += 128;
  return uint8_t(attribute);
}

// The hardware cursor cannot stand past the last column; a pending position shows
// it on the row's last cell.
void MoveHardwareCursor() {
  int column =
      gConsole.column > platform::ScreenColumns() ? platform::ScreenColumns() : gConsole.column;
  platform::SetCursorPosition(gConsole.row - 1, column - 1);
}

}  // namespace

void SetTextColour(int foreground, int background) {
  if (foreground != kKeep) gConsole.foreground = foreground;
  if (background != kKeep) gConsole.background = background;
}

void PlaceTextCursor(int row, int column, int visible, int firstScanLine, int lastScanLine) {
  if (row != kKeep) gConsole.row = row;
  if (column != kKeep) gConsole.column = column;
  MoveHardwareCursor();
  if (visible != kKeep) platform::SetCursorVisible(visible != 0);
  if (firstScanLine != kKeep || lastScanLine != kKeep) {
    const platform::TextCursor& cursor = platform::Cursor();
    platform::SetCursorShape(firstScanLine != kKeep ? firstScanLine : cursor.firstScanLine,
                             lastScanLine != kKeep ? lastScanLine : cursor.lastScanLine);
  }
}

void PrintText(const std::string& text) {
  uint8_t attribute = ConsoleAttribute();
  uint8_t* row = platform::ScreenMemory() + (gConsole.row - 1) * platform::ScreenRowBytes();
  for (char c : text) {
    // Callers never print past the last column; should one, the rest is dropped
    // rather than written into the next row.
    if (gConsole.column > platform::ScreenColumns()) break;
    uint8_t* cell = row + (gConsole.column - 1) * 2;
    cell[0] = uint8_t(c);
    cell[1] = attribute;
    ++gConsole.column;
  }
  MoveHardwareCursor();
}

void InitTextScreen() {
  platform::ClearScreenMemory();
  platform::SetBlinkMode(true);
  gConsole = Console{};
  MoveHardwareCursor();
}

Key PollKey() { return platform::PollKey(); }

ConsoleState KeepConsole() {
  return ConsoleState{gConsole.foreground, gConsole.background, gConsole.row, gConsole.column,
                      platform::Cursor()};
}

void PutBackConsole(const ConsoleState& state) {
  gConsole = Console{state.foreground, state.background, state.row, state.column};
  platform::SetCursorPosition(state.cursor.row, state.cursor.column);
  platform::SetCursorVisible(state.cursor.visible);
  platform::SetCursorShape(state.cursor.firstScanLine, state.cursor.lastScanLine);
}

Key WaitForKey() {
  for (;;) {
    Key key = PollKey();
    if (!key.empty()) return key;
    if (gWaitStep != nullptr) gWaitStep();
  }
}

void SetWaitStep(void (*step)()) { gWaitStep = step; }

}  // namespace cellsmith
