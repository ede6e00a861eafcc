/*
 * Treats a text cell as two stacked pixels and turns it into colours and back. Painting reads both
 * colours of a cell, replaces one and encodes the pair again, so the other half survives as far as
 * the attribute can hold it.
 */
#include "cellsmith/art/half_blocks.h"

namespace cellsmith {
namespace {

constexpr uint8_t kBlinkBit = 128;

// Attribute 148 has background 9 with iCE colour and 1 without.
uint8_t BackgroundOf(uint8_t attribute, bool iceColor) {
  uint8_t background = uint8_t((attribute >> 4) & 7);
  if (iceColor && (attribute & kBlinkBit) != 0) background = uint8_t(background + 8);
  return background;
}

bool FitsBackground(uint8_t colour, bool iceColor) { return colour < 8 || iceColor; }

// Bit 7 of the attribute carries a bright background, which only iCE colour
// shows; without it a background is always 0-7 and nothing blinks.
uint8_t Attribute(uint8_t foreground, uint8_t background) {
  uint8_t attribute = uint8_t(foreground | ((background & 7) << 4));
  if (background >= 8) attribute = uint8_t(attribute | kBlinkBit);
  return attribute;
}

}  // namespace

CellPixels ReadCellPixels(uint8_t character, uint8_t attribute, bool iceColor) {
  uint8_t foreground = uint8_t(attribute & 15);
  uint8_t background = BackgroundOf(attribute, iceColor);
  switch (character) {
    case kFullBlock: return CellPixels{foreground, foreground};
    case kUpperHalfBlock: return CellPixels{foreground, background};
    case kLowerHalfBlock: return CellPixels{background, foreground};
    default: return CellPixels{background, background};
  }
}

Cell EncodeCellPixels(CellPixels pixels, bool iceColor, bool lowerPainted) {
  uint8_t upper = pixels.upper;
  uint8_t lower = pixels.lower;
  // One colour needs no background, so even a bright one fits without iCE colour.
  if (upper == lower) return Cell{kFullBlock, upper};
  // Dimming leaves one colour below 8, so one of the two forms below always fits. Painting upper
  // 12 over lower 9 without iCE colour turns 9 into 1.
  if (LosesColour(pixels, iceColor)) {
    if (lowerPainted) {
      upper = uint8_t(upper & 7);
    } else {
      lower = uint8_t(lower & 7);
    }
  }
  // The half just painted goes in front where it can: a lower pixel on a
  // blank cell is a lower half block in its colour.
  bool upperBehind = FitsBackground(upper, iceColor);
  bool lowerBehind = FitsBackground(lower, iceColor);
  // Without iCE colour, a lower 4 painted under an upper 12 still gives 223, since 12 cannot be a
  // background. Under an upper 0 it gives 220.
  if (lowerBehind && (!lowerPainted || !upperBehind)) {
    return Cell{kUpperHalfBlock, Attribute(upper, lower)};
  }
  return Cell{kLowerHalfBlock, Attribute(lower, upper)};
}

bool LosesColour(CellPixels pixels, bool iceColor) {
  return pixels.upper != pixels.lower && !FitsBackground(pixels.upper, iceColor) &&
         !FitsBackground(pixels.lower, iceColor);
}

uint8_t PixelAt(const Canvas& canvas, int x, int y, bool iceColor) {
  const uint8_t* cell = CanvasCell(canvas, x, y / 2);
  CellPixels pixels = ReadCellPixels(cell[0], cell[1], iceColor);
  return (y & 1) != 0 ? pixels.lower : pixels.upper;
}

bool PaintPixel(Canvas& canvas, int x, int y, uint8_t colour, bool iceColor) {
  if (x < 0 || y < 0 || x >= canvas.columns || y >= PixelRows(canvas)) return false;
  uint8_t* cell = CanvasCell(canvas, x, y / 2);
  // A letter in the cell is lost here: only its background colour is carried over to the other
  // half.
  CellPixels pixels = ReadCellPixels(cell[0], cell[1], iceColor);
  bool lower = (y & 1) != 0;
  (lower ? pixels.lower : pixels.upper) = colour;
  Cell encoded = EncodeCellPixels(pixels, iceColor, lower);
  cell[0] = encoded.character;
  cell[1] = encoded.attribute;
  // The encoder dimmed its own copy, so pixels still holds the colours as asked for.
  return LosesColour(pixels, iceColor);
}

}  // namespace cellsmith
