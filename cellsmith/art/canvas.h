#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cellsmith {

// A new canvas has the DOS editor's size; a loaded one may be of any size
// within the limits.
constexpr int kCanvasColumns = 80;
constexpr int kCanvasLines = 400;
constexpr int kMaxCanvasColumns = 1000;
constexpr int kMaxCanvasLines = 10000;

// A canvas cell: CP437 character, then the PC text attribute (bits 0-2
// foreground, 3 bright, 4-6 background, 7 blink or bright background).
struct Cell {
  uint8_t character;  // 0-255; 0 shows empty and differs from a space
  uint8_t attribute;  // TextAttribute
};
using TextAttribute = uint8_t;

// Lines of cells in the text screen's own layout, so that a line of a canvas
// 80 wide goes to the screen in one block copy: cell (c, l) at byte
// (l * columns + c) * 2. Its memory is its own size, never the largest.
struct Canvas {
  int16_t columns = 0;  // 1-1,000
  int16_t lines = 0;    // 1-10,000
  std::vector<uint8_t> bytes;

  int LineBytes() const { return columns * 2; }
  int LastColumn() const { return columns - 1; }
  int LastLine() const { return lines - 1; }
  bool operator==(const Canvas&) const = default;
};

// Every cell blank: character 0, attribute 7. Sizes out of range are brought
// within the limits.
Canvas BlankCanvas(int columns = kCanvasColumns, int lines = kCanvasLines);

// Blank lines added at the bottom, or lines taken from it, up to the limits.
void SetCanvasLines(Canvas& canvas, int lines);
// Blank lines added at the bottom until it has lines (never fewer than now).
void GrowCanvas(Canvas& canvas, int lines);

inline uint8_t* CanvasLine(Canvas& canvas, int line) {
  return canvas.bytes.data() + size_t(line) * size_t(canvas.LineBytes());
}
inline const uint8_t* CanvasLine(const Canvas& canvas, int line) {
  return canvas.bytes.data() + size_t(line) * size_t(canvas.LineBytes());
}
inline uint8_t* CanvasCell(Canvas& canvas, int column, int line) {
  return CanvasLine(canvas, line) + column * 2;
}
inline const uint8_t* CanvasCell(const Canvas& canvas, int column, int line) {
  return CanvasLine(canvas, line) + column * 2;
}

}  // namespace cellsmith
