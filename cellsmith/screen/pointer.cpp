/*
 * Translates between the mouse driver's units and text cells. The simpler reads all go through
 * ReadPointerState, so each makes a single driver call and drops what it does not return.
 */
#include "cellsmith/screen/pointer.h"

#include "platform/text/mouse.h"

namespace cellsmith {

constexpr int kUnitsPerCell = 8;

void HidePointer() { platform::MouseHide(); }
void ShowPointer() { platform::MouseShow(); }

void ReadPointer(int16_t& column, int16_t& row) {
  bool leftDown = false;
  ReadPointerAndButton(column, row, leftDown);
}

bool LeftButtonDown() {
  int16_t column = 0;
  int16_t row = 0;
  bool leftDown = false;
  ReadPointerAndButton(column, row, leftDown);
  return leftDown;
}

void ReadPointerAndButton(int16_t& column, int16_t& row, bool& leftDown) {
  int16_t half = 0;
  int buttons = 0;
  ReadPointerState(column, row, half, buttons);
  leftDown = (buttons & 1) != 0;
}

void ReadPointerState(int16_t& column, int16_t& row, int16_t& half, int& buttons) {
  int x = 0;
  int y = 0;
  platform::MouseGetState(x, y, buttons);
  column = int16_t(x / kUnitsPerCell);
  row = int16_t(y / kUnitsPerCell);
  // At 8 units a cell, y 12 is row 1 with remainder 4, the lower half; y 11 is still the upper.
  half = platform::MouseHalfKnown() ? int16_t(y % kUnitsPerCell >= kUnitsPerCell / 2) : -1;
}

void MovePointer(int16_t column, int16_t row) {
  platform::MouseSetPosition(column * kUnitsPerCell, row * kUnitsPerCell);
}

// Unlike MovePointer, this passes its values on unscaled.
void SetPointerRowRange(int16_t low, int16_t high) { platform::MouseSetVerticalLimits(low, high); }

int16_t TakeWheel() { return int16_t(platform::MouseTakeWheel()); }

}  // namespace cellsmith
