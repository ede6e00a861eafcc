#pragma once
#include <cstdint>

namespace cellsmith {

// The colour picker's swatch grids: 8 swatches a row, swatch index
// row * 8 + column.
constexpr int kSwatchColumns = 8;

// Swatch i of a grid lies at 1-based row (i div 8) * 2 + firstRow, column
// (i mod 8) * 3 + firstColumn; its brackets sit one column either side.
struct SwatchGrid {
  int rows;         // 4 or 2 foreground rows, 1 or 2 background rows
  int firstRow;     // screen row of grid row 0
  int firstColumn;  // screen column of grid column 0
};

struct SwatchSelection {
  int row;
  int column;
};

struct SwatchColour {
  int16_t foreground;  // 0-7
  int16_t background;  // 0-7
  int16_t bright;      // 0 or 8
  int16_t blink;       // 0 or 128
};

// Without iCE colour the foreground grid's lower two rows are the same
// sixteen colours blinking; with it bit 7 belongs to the background grid.
constexpr SwatchGrid ForegroundGrid(bool ice) { return {ice ? 2 : 4, 5, 5}; }
constexpr SwatchGrid BackgroundGrid(bool ice) { return {ice ? 2 : 1, 9, 24}; }

constexpr int SwatchScreenRow(const SwatchGrid& grid, int index) {
  return index / kSwatchColumns * 2 + grid.firstRow;
}
constexpr int SwatchScreenColumn(const SwatchGrid& grid, int index) {
  return index % kSwatchColumns * 3 + grid.firstColumn;
}

constexpr int ForegroundStart(bool ice, int foreground, int bright, int blink) {
  return ice ? foreground + bright : blink / 8 + foreground + bright;
}

constexpr SwatchSelection BackgroundStart(bool ice, int background, int blink) {
  return {ice && blink == 128 ? 1 : 0, background};
}

constexpr SwatchColour PickedColour(bool ice, int foregroundIndex, SwatchSelection back) {
  return {int16_t(foregroundIndex % 8), int16_t(back.column), int16_t(foregroundIndex & 8),
          int16_t(ice ? back.row * 128 : (foregroundIndex & 16) * 8)};
}

}  // namespace cellsmith
