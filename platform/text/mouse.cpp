#include "platform/text/mouse.h"

#include <algorithm>

namespace platform {
namespace {

// A DOS mouse driver starts hidden (counter -1) with the pointer in the
// middle of the screen; a pointer parked on row 0 would make the editor
// scroll up by itself.
struct MouseDriver {
  int visibility = -1;        // 0 shown, below 0 hidden; never above 0
  int x = 320;                // 0..right, driver units
  int y = 100;                // vertical limits apply
  bool held = false;          // left button as last reported
  bool pressLatched = false;  // a press not yet seen by service 3
  bool rightHeld = false;     // the right button, latched alike
  bool rightLatched = false;  //
  bool halfKnown = false;     // the last report placed the pointer to the half cell
  int low = 0;                // vertical limits, service 8
  int high = 199;
  int right = 639;  // the screen's last unit across, and down
  int bottom = 199;
  int wheel = 0;             // notches not yet read
  bool reported = false;     // the device has reported at all
  int latchedRow = -1;       // reports of this row leave the row as moved
  int lastReportedRow = -1;  // row of the last report, limits applied
};

MouseDriver gMouse;

int ClampY(int y) { return std::clamp(y, gMouse.low, gMouse.high); }

}  // namespace

void MouseShow() {
  if (gMouse.visibility < 0) ++gMouse.visibility;
}
void MouseHide() { --gMouse.visibility; }

void MouseGetState(int& x, int& y, int& buttons) {
  x = gMouse.x;
  y = gMouse.y;
  buttons = (gMouse.held || gMouse.pressLatched) ? 1 : 0;
  if (gMouse.rightHeld || gMouse.rightLatched) buttons |= 2;
  gMouse.pressLatched = false;
  gMouse.rightLatched = false;
}

void MouseSetPosition(int x, int y) {
  gMouse.x = std::clamp(x, 0, gMouse.right);
  gMouse.y = ClampY(y);
  gMouse.latchedRow = gMouse.lastReportedRow;
}

void MouseSetVerticalLimits(int low, int high) {
  if (low > high) std::swap(low, high);
  gMouse.low = std::clamp(low, 0, gMouse.bottom);
  gMouse.high = std::clamp(high, 0, gMouse.bottom);
  gMouse.y = ClampY(gMouse.y);
}

bool MousePointerShown() { return gMouse.visibility == 0; }
int MouseColumn() { return gMouse.x / 8; }
int MouseRow() { return gMouse.y / 8; }

void MouseReport(int column, int row, bool leftHeld) {
  MouseReportButtons(column, row, -1, leftHeld, false);
}

// The lower half of a cell is units 4-7 of its 8.
void MouseReportButtons(int column, int row, int half, bool leftHeld, bool rightHeld) {
  int y = ClampY(std::clamp(row, 0, gMouse.bottom / 8) * 8 + (half == 1 ? 4 : 0));
  gMouse.x = std::clamp(column, 0, gMouse.right / 8) * 8;
  if (leftHeld || rightHeld || y / 8 != gMouse.latchedRow) {
    gMouse.latchedRow = -1;
    gMouse.y = y;
  }
  gMouse.lastReportedRow = y / 8;
  gMouse.reported = true;
  if (leftHeld && !gMouse.held) gMouse.pressLatched = true;
  gMouse.held = leftHeld;
  if (rightHeld && !gMouse.rightHeld) gMouse.rightLatched = true;
  gMouse.rightHeld = rightHeld;
  gMouse.halfKnown = half >= 0;
}

bool MouseHalfKnown() { return gMouse.halfKnown; }

void MouseWheel(int notches) { gMouse.wheel += notches; }

int MouseTakeWheel() {
  int notches = gMouse.wheel;
  gMouse.wheel = 0;
  return notches;
}

bool MouseReported() { return gMouse.reported; }

void ResetMouseState() { gMouse = MouseDriver{}; }

// A mode set gives the driver the new screen's range, limits included, as
// the driver's own reset on a mode change does; the pointer stays where it
// was as far as the screen allows.
void SetMouseScreenSize(int columns, int rows) {
  gMouse.right = columns * 8 - 1;
  gMouse.bottom = rows * 8 - 1;
  gMouse.low = 0;
  gMouse.high = gMouse.bottom;
  gMouse.x = std::min(gMouse.x, gMouse.right);
  gMouse.y = std::min(gMouse.y, gMouse.bottom);
}

}  // namespace platform
