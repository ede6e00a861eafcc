#pragma once

namespace platform {

// The mouse driver's services as a DOS program sees them (interrupt 33h).
// Coordinates are in driver units, 8 per text cell: 0..639 across, 0..199
// down on the 80 x 25 screen, and as far as a larger text mode reaches.

// Service 1: raises the visibility counter by one, up to 0 (shown).
void MouseShow();
// Service 2: lowers the visibility counter; shows and hides nest.
void MouseHide();
// Service 3: position and buttons (bit 0 left, bit 1 right). A press that was released
// again before this call still reports the button down once, so a quick
// click is never missed.
void MouseGetState(int& x, int& y, int& buttons);
// Service 4: moves the pointer the program sees. A pointing device that
// reports absolute cells (a terminal) keeps reporting the row the pointer
// was moved from; those reports move it along that row only, until one
// says another row: the program's move lasts as it would with a mouse
// that reports motion.
void MouseSetPosition(int x, int y);
// Service 8: vertical limits; the position is clamped into them.
void MouseSetVerticalLimits(int low, int high);

// The wheel as the DOS drivers that have one report it with service 3:
// notches turned since the last call, negative away from the user.
int MouseTakeWheel();

bool MousePointerShown();
// True once the pointing device has reported: before that there is no
// pointer to draw (a terminal without a mouse never reports).
bool MouseReported();
// The pointer's current cell.
int MouseColumn();
int MouseRow();

// True while the device's reports place the pointer within its cell, to
// the half: the position then says which half the pointer is in.
bool MouseHalfKnown();

// Backend side: a report from the pointing device, in cells.
void MouseReport(int column, int row, bool leftHeld);
// A report that also says which half of the cell the pointer is in (0 upper,
// 1 lower; -1 not known) and whether the right button is held.
void MouseReportButtons(int column, int row, int half, bool leftHeld, bool rightHeld);
void MouseWheel(int notches);

}  // namespace platform
