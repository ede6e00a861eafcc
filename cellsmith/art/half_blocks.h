#pragma once
#include <cstdint>

#include "cellsmith/art/canvas.h"

namespace cellsmith {

// Half-block pixels: cell (c, l) shows pixels (c, 2l) above and (c, 2l + 1)
// below, each one of the 16 colours.
constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kUpperHalfBlock = 223;
constexpr uint8_t kLowerHalfBlock = 220;

struct CellPixels {
  uint8_t upper;  // 0-15
  uint8_t lower;
};

// The two colours a cell shows. A background is 0-7, or 0-15 with iCE
// colour (bit 7 brightens it instead of blinking); any character but the
// three blocks counts as two pixels of its background.
CellPixels ReadCellPixels(uint8_t character, uint8_t attribute, bool iceColor);

// The cell that shows both colours: 219 for one colour, else 223 (upper as
// foreground) or 220 (lower as foreground), the half just painted in front
// unless only the other half can be a background. Where neither can (two
// bright colours without iCE colour), the half just painted keeps its colour
// and the other takes its dim counterpart. lowerPainted names the half just
// painted.
Cell EncodeCellPixels(CellPixels pixels, bool iceColor, bool lowerPainted);
// True where EncodeCellPixels has to dim one of the two colours.
bool LosesColour(CellPixels pixels, bool iceColor);

// A pixel of the canvas; x is the column, y twice the line plus the half.
// Both must lie on the canvas.
uint8_t PixelAt(const Canvas& canvas, int x, int y, bool iceColor);
// Paints one pixel keeping its cell's other half as it was seen; a pixel
// off the canvas is left out. True when the other half had to be dimmed.
bool PaintPixel(Canvas& canvas, int x, int y, uint8_t colour, bool iceColor);

inline int PixelRows(const Canvas& canvas) { return canvas.lines * 2; }

}  // namespace cellsmith
