/*
 * Draws text-mode cells, a character byte followed by an attribute byte, into a buffer of colour
 * numbers with one byte a pixel. DrawTextFrame draws the grid first, then redraws the cell under
 * the mouse pointer, then paints the cursor over both, so the order decides what is on top. The
 * blink phase is worked out from the time passed in and no state is kept between frames. The other
 * functions choose a frame's font and colours, convert colours and enlarge a finished picture.
 */
#include "platform/picture/text_picture.h"

#include <cstring>

namespace platform {
namespace {

// Refresh of the VGA's 80 x 25 text mode, and its blink dividers.
constexpr int64_t kRefreshHz = 70;
// At 70 frames a second characters show for 16 frames, about 229 ms, and hide for as long; the
// cursor changes twice as often.
constexpr int64_t kCharacterBlinkFrames = 16;
constexpr int64_t kCursorBlinkFrames = 8;

// The DOS mouse driver's default text pointer: screen mask 0x77FF, cursor
// mask 0x7700, so the character stays and both colours are inverted.
constexpr uint8_t kPointerXor = 0x77;

// Line-drawing codes 192-223 extend into the ninth column, so that
// horizontal lines and blocks join; the VGA repeats their eighth pixel.
bool RepeatsEighthColumn(uint8_t character) { return character >= 192 && character <= 223; }

int64_t FrameAt(int64_t micros) { return micros * kRefreshHz / 1000000; }

// Bits 0-3 of the attribute are the foreground, bits 4-6 the background, and bit 7 means either
// blink or a bright background. So 0x9E is colour 14 on 1: with iceColour it becomes 14 on 9,
// otherwise the hidden phase draws 1 on 1 and the character vanishes.
void DrawCell(const ConsoleFont& font, uint8_t character, uint8_t attribute, const TextLook& look,
              bool blinkVisible, uint8_t* at, int stride) {
  uint8_t foreground = attribute & 15;
  uint8_t background = (attribute >> 4) & 7;
  if (attribute & 0x80) {
    if (look.iceColour) {
      background = uint8_t(background + 8);
    } else if (!blinkVisible) {
      foreground = background;
    }
  }
  const uint8_t* glyph = font.glyphs[character];
  bool ninth = look.nineDots && RepeatsEighthColumn(character);
  for (int y = 0; y < font.height; ++y) {
    uint8_t bits = glyph[y];
    uint8_t* p = at + size_t(y) * size_t(stride);
    for (int x = 0; x < kGlyphWidth; ++x) p[x] = (bits & (0x80 >> x)) ? foreground : background;
    // Bit 0 is the glyph's eighth pixel, repeated here for the line-drawing codes; other
    // characters get background as the gap between cells.
    if (look.nineDots) p[8] = (ninth && (bits & 1)) ? foreground : background;
  }
}

}  // namespace

const uint32_t kCgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Scales each 6-bit component to 8 bits, rounding down: 63 gives 255, 42 gives 170. The mask drops
// the two high bits, so no component can spill into its neighbour.
uint32_t DacColour(const uint8_t* rgb6) {
  uint32_t rgb = 0;
  for (int k = 0; k < 3; ++k) rgb = rgb << 8 | uint32_t((rgb6[k] & 63) * 255 / 63);
  return rgb;
}

// Compares squared distances over red, green and blue; `palette` must have 16 entries. On a tie
// the lower number wins, since only a strictly smaller distance replaces the best.
int NearestColour(uint32_t rgb, const uint32_t* palette) {
  int best = 0;
  int64_t bestDistance = INT64_MAX;
  for (int i = 0; i < 16; ++i) {
    int64_t d = 0;
    for (int shift : {16, 8, 0}) {
      int64_t delta = int64_t(rgb >> shift & 0xFF) - int64_t(palette[i] >> shift & 0xFF);
      d += delta * delta;
    }
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void DrawTextCells(const ConsoleFont& font, const uint8_t* cells, int rows, const TextLook& look,
                   bool blinkVisible, uint8_t* pixels, int stride) {
  DrawTextGrid(font, cells, 80, rows, look, blinkVisible, pixels, stride);
}

// Rows are font.height lines apart and cells CellWidth pixels apart, so `stride` must be at least
// columns times that width and `pixels` must have room for rows * font.height lines.
void DrawTextGrid(const ConsoleFont& font, const uint8_t* cells, int columns, int rows,
                  const TextLook& look, bool blinkVisible, uint8_t* pixels, int stride) {
  int width = CellWidth(look);
  for (int row = 0; row < rows; ++row) {
    uint8_t* line = pixels + size_t(row) * size_t(font.height) * size_t(stride);
    const uint8_t* cell = cells + size_t(row) * size_t(columns) * 2;
    for (int column = 0; column < columns; ++column, cell += 2) {
      DrawCell(font, cell[0], cell[1], look, blinkVisible, line + column * width, stride);
    }
  }
}

// Only percentages above 100 stretch the picture, rounded to the nearest line: 400 lines at scale
// 2 and 135 percent give 1080.
int EnlargedHeight(int height, int scale, int heightPercent) {
  int scaledHeight = height * scale;
  return heightPercent > 100 ? (scaledHeight * heightPercent + 50) / 100 : scaledHeight;
}

int EnlargedLineSource(int y, int height, int scale, int heightPercent) {
  // Lines of the scaled picture, spread evenly over the taller one.
  int scaledHeight = height * scale;
  return int(int64_t(y) * scaledHeight / EnlargedHeight(height, scale, heightPercent)) / scale;
}

void WidenLine(const uint8_t* from, int width, int scale, uint8_t* to) {
  for (int x = 0; x < width * scale; ++x) to[x] = from[x / scale];
}

std::vector<uint8_t> EnlargePicture(const std::vector<uint8_t>& pixels, int& width, int& height,
                                    int scale, int heightPercent) {
  int newWidth = width * scale;
  int newHeight = EnlargedHeight(height, scale, heightPercent);
  std::vector<uint8_t> out(size_t(newWidth) * size_t(newHeight));
  std::vector<uint8_t> wide(static_cast<size_t>(newWidth));
  int wideOf = -1;  // the source line `wide` holds
  for (int y = 0; y < newHeight; ++y) {
    int source = EnlargedLineSource(y, height, scale, heightPercent);
    // Source lines never go backwards as y grows, so repeats are adjacent and one widened line is
    // enough to reuse.
    if (source != wideOf) {
      WidenLine(pixels.data() + size_t(source) * size_t(width), width, scale, wide.data());
      wideOf = source;
    }
    std::memcpy(out.data() + size_t(y) * size_t(newWidth), wide.data(), wide.size());
  }
  // The caller's sizes change only after the loop, which still needs the old ones to find its
  // source lines.
  width = newWidth;
  height = newHeight;
  return out;
}

void FrameLook(const Frame& frame, const ConsoleFont& builtIn, ConsoleFont& font,
               uint32_t colours[16]) {
  font = builtIn;
  if (frame.font != nullptr && frame.fontHeight >= 1 && frame.fontHeight <= kMaxGlyphHeight) {
    ConsoleFont loaded;
    FontFromRows(frame.font, frame.fontHeight, loaded);
    // The frame's own font is resampled to 16 rows, because DrawTextFrame places the pointer and
    // cursor by kGlyphHeight. The height must be set before borrowing, which fills the rows of the
    // target font.
    font.height = kGlyphHeight;
    for (int code = 0; code < 256; ++code) BorrowGlyph(font, loaded, uint8_t(code));
  }
  for (int i = 0; i < 16; ++i) {
    if (frame.palette == nullptr) {
      colours[i] = kCgaPalette[i];
      continue;
    }
    uint32_t rgb = 0;
    for (int k = 0; k < 3; ++k)
      rgb = rgb << 8 | uint32_t((frame.palette[i * 3 + k] & 63) * 255 / 63);
    colours[i] = rgb;
  }
}

bool VgaCharactersVisible(int64_t micros) {
  return (FrameAt(micros) / kCharacterBlinkFrames) % 2 == 0;
}

bool VgaCursorVisible(int64_t micros) { return (FrameAt(micros) / kCursorBlinkFrames) % 2 == 0; }

void DrawTextFrame(const ConsoleFont& font, const Frame& frame, bool nineDots, int64_t micros,
                   uint8_t* pixels, int stride) {
  TextLook look{.iceColour = !frame.blinkMode, .nineDots = nineDots};
  bool blinkVisible = VgaCharactersVisible(micros);
  DrawTextGrid(font, frame.cells, frame.columns, frame.rows, look, blinkVisible, pixels, stride);
  int width = CellWidth(look);
  size_t rowBytes = size_t(frame.columns) * 2;
  if (frame.pointerShown && frame.pointerRow >= 0 && frame.pointerRow < frame.rows &&
      frame.pointerColumn >= 0 && frame.pointerColumn < frame.columns) {
    const uint8_t* cell =
        frame.cells + size_t(frame.pointerRow) * rowBytes + size_t(frame.pointerColumn) * 2;
    // The exclusive or flips the three low bits of both colours and leaves bits 3 and 7, so 0x07
    // becomes 0x70 while brightness and blink stay as they were.
    DrawCell(font, cell[0], uint8_t(cell[1] ^ kPointerXor), look, blinkVisible,
             pixels + size_t(frame.pointerRow) * kGlyphHeight * size_t(stride) +
                 frame.pointerColumn * width,
             stride);
  }
  const TextCursor& c = frame.cursor;
  if (!frame.cursorShown || !VgaCursorVisible(micros) || c.row < 0 || c.row >= frame.rows ||
      c.column < 0 || c.column >= frame.columns) {
    return;
  }
  // The CRT controller draws nothing when the start line is below the end.
  int first = c.firstScanLine & 31;
  int last = c.lastScanLine & 31;
  if (last >= kGlyphHeight) last = kGlyphHeight - 1;
  // The cursor takes the foreground of the cell as stored, even where the pointer has inverted it
  // on screen.
  uint8_t colour = frame.cells[size_t(c.row) * rowBytes + size_t(c.column) * 2 + 1] & 15;
  for (int y = first; y <= last; ++y) {
    uint8_t* p =
        pixels + (size_t(c.row) * kGlyphHeight + size_t(y)) * size_t(stride) + c.column * width;
    std::memset(p, colour, size_t(width));
  }
}

}  // namespace platform
