/*
 * Builds a blank canvas of two-byte cells, with the asked size clamped to the limits and 7 in
 * every attribute byte.
 */
#include "cellsmith/core/canvas.h"

#include <algorithm>

namespace cellsmith {

Canvas BlankCanvas(int columns, int lines) {
  Canvas canvas;
  canvas.columns = int16_t(std::clamp(columns, 1, kMaxCanvasColumns));
  canvas.lines = int16_t(std::clamp(lines, 1, kMaxCanvasLines));
  canvas.bytes.resize(size_t(canvas.columns) * size_t(canvas.lines) * 2);
  for (size_t i = 1; i < canvas.bytes.size(); i += 2) canvas.bytes[i] = 7;
  return canvas;
}

}  // namespace cellsmith
