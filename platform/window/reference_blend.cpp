/*
 * Tints a finished text frame in place with a reference picture. BlendReference clips the
 * placement's area to the frame, picks out the see-through cells, maps their background pixels
 * back to picture pixels, and has Mix blend each pair.
 */
#include "platform/window/reference_blend.h"

#include <algorithm>

#include "platform/picture/console_font.h"

namespace platform::window {
namespace {

// Strength must be 0 to 100, or a channel could spill into its neighbour. Adding 50 rounds to
// nearest: 0 under 255 at 50 gives 12800 / 100 = 128.
uint32_t Mix(uint32_t under, uint32_t over, int strength) {
  uint32_t mixed = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    int a = int(under >> shift & 255);
    int b = int(over >> shift & 255);
    mixed |= uint32_t((a * (100 - strength) + b * strength + 50) / 100) << shift;
  }
  return mixed;
}

}  // namespace

void BlendReference(const ReferencePicture& picture, const ReferencePlacement& placement,
                    const uint8_t* cells, int columns, int rows, const uint8_t* colours,
                    uint32_t* argb, int width) {
  int scale = placement.scalePercent;
  int strength = std::clamp(placement.strengthPercent, 0, 100);
  // The scale divides below, so zero must stop here.
  if (picture.width <= 0 || picture.height <= 0 || scale <= 0 || strength == 0) return;
  int firstColumn = std::max(placement.areaColumn, 0);
  int firstRow = std::max(placement.areaRow, 0);
  // The width limit keeps x within one pixel line.
  int endColumn =
      std::min({placement.areaColumn + placement.areaColumns, columns, width / kGlyphWidth});
  int endRow = std::min(placement.areaRow + placement.areaRows, rows);
  // Pixels of the text mode from the picture's top left corner.
  int64_t originX = int64_t(placement.column) * kGlyphWidth;
  int64_t originY = int64_t(placement.row) * kGlyphHeight;
  for (int row = firstRow; row < endRow; ++row) {
    for (int column = firstColumn; column < endColumn; ++column) {
      const uint8_t* cell = cells + (size_t(row) * size_t(columns) + size_t(column)) * 2;
      if (!SeeThroughCell(cell[0], cell[1])) continue;
      for (int y = row * kGlyphHeight; y < (row + 1) * kGlyphHeight; ++y) {
        int64_t py = (y - originY) * 100 / scale;
        // y itself is tested because division truncates toward zero: at 200 percent, one line
        // above the picture gives -100 / 200 = 0, a valid line.
        if (y < originY || py >= picture.height) continue;
        const uint32_t* line = picture.rgb.data() + size_t(py) * size_t(picture.width);
        for (int x = column * kGlyphWidth; x < (column + 1) * kGlyphWidth; ++x) {
          size_t at = size_t(y) * size_t(width) + size_t(x);
          int64_t px = (x - originX) * 100 / scale;
          if (x < originX || px >= picture.width || colours[at] != 0) continue;
          // Mix returns a zero top byte, so full alpha is put back.
          argb[at] = 0xFF000000u | Mix(argb[at] & 0xFFFFFF, line[px], strength);
        }
      }
    }
  }
}

}  // namespace platform::window
