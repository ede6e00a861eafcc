#pragma once
#include <cstdint>

namespace cellsmith {

// The mouse driver's services as the editor uses them; 8 driver units a cell.
void HidePointer();                                  // service 2; nests
void ShowPointer();                                  // service 1; undoes one hide
void ReadPointer(int16_t& column, int16_t& row);     // service 3, in cells
bool LeftButtonDown();                               // service 3, bit 0
void MovePointer(int16_t column, int16_t row);       // service 4, in cells
void SetPointerRowRange(int16_t low, int16_t high);  // service 8, in driver units
int16_t TakeWheel();  // wheel notches since the last call; negative is up

// One service-3 call for both: the driver reports a click that was already
// released once only, so reading position and button separately would lose it.
void ReadPointerAndButton(int16_t& column, int16_t& row, bool& leftDown);
// The same call with both buttons (bit 0 left, bit 1 right) and the half of
// the cell the pointer is in (0 upper, 1 lower; -1 when the device reports
// whole cells only).
void ReadPointerState(int16_t& column, int16_t& row, int16_t& half, int& buttons);

}  // namespace cellsmith
