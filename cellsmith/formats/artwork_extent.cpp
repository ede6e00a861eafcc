/*
 * Tells how far the art reaches by scanning back from the right edge and the bottom for a used
 * cell, and uses that bound to clean the cells down to the last used line.
 */
#include "cellsmith/formats/artwork_extent.h"

#include "cellsmith/core/editor_state.h"

namespace cellsmith {

bool IsUsedCell(int column, int line) {
  const uint8_t* cell = CanvasCell(column, line);
  bool blank = cell[0] == ' ' || cell[0] == 0;
  // A space with attribute 0x07 is unused, one with 0x17 is used: its background shows.
  return !blank || (cell[1] & 0x70) != 0;
}

int16_t LastUsedColumn(int16_t line) {
  for (int16_t column = kCanvasColumns - 1; column >= 0; --column) {
    if (IsUsedCell(column, line)) return column;
  }
  return -1;
}

int16_t LastUsedLine() {
  for (int16_t line = kCanvasLines - 1; line >= 0; --line) {
    if (LastUsedColumn(line) != -1) return line;
  }
  return -1;
}

void NormalizeCells() {
  int16_t last = LastUsedLine();
  for (int line = 0; line <= last; ++line) {
    for (int column = 0; column < kCanvasColumns; ++column) {
      uint8_t* cell = CanvasCell(column, line);
      // Attribute 0 drops the character as well: 'A' with 0 becomes a space with 7.
      if (cell[1] == 0) {
        cell[0] = ' ';
        cell[1] = 7;
      }
      if (cell[0] == 0) cell[0] = ' ';
    }
  }
}

}  // namespace cellsmith
