/*
 * Finds how far the art reaches by scanning back from the right and bottom edges, and uses that to
 * size the canvas and tidy its cells.
 */
#include "cellsmith/art/artwork_extent.h"

#include <algorithm>

#include "cellsmith/art/document.h"

namespace cellsmith {

bool IsUsedCell(const Canvas& canvas, int column, int line) {
  const uint8_t* cell = CanvasCell(canvas, column, line);
  bool blank = cell[0] == ' ' || cell[0] == 0;
  return !blank || (cell[1] & 0x70) != 0;
}

int16_t LastUsedColumn(const Canvas& canvas, int16_t line) {
  for (int16_t column = int16_t(canvas.LastColumn()); column >= 0; --column) {
    if (IsUsedCell(canvas, column, line)) return column;
  }
  return -1;
}

int16_t LastUsedLine(const Canvas& canvas) {
  for (int16_t line = int16_t(canvas.LastLine()); line >= 0; --line) {
    if (LastUsedColumn(canvas, line) != -1) return line;
  }
  return -1;
}

void FitCanvasToArt(Canvas& canvas) {
  SetCanvasLines(canvas, std::max(kCanvasLines, LastUsedLine(canvas) + 1));
}

void NormalizeCells(Canvas& canvas) {
  // Taken before any cell changes: a letter with attribute 0 counts as used here, then turns into
  // a space.
  int16_t last = LastUsedLine(canvas);
  for (int line = 0; line <= last; ++line) {
    for (int column = 0; column < canvas.columns; ++column) {
      uint8_t* cell = CanvasCell(canvas, column, line);
      if (cell[1] == 0) {
        cell[0] = ' ';
        cell[1] = 7;
      }
      if (cell[0] == 0) cell[0] = ' ';
    }
  }
}

}  // namespace cellsmith
