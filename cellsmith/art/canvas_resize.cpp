/*
 * Rebuilds the canvas at another size in a fresh blank one, copying line by line because a new
 * width shifts where each later line starts.
 */
#include "cellsmith/art/canvas_resize.h"

#include <algorithm>
#include <cstring>

namespace cellsmith {

void ResizeCanvas(Canvas& canvas, int columns, int lines) {
  Canvas resized = BlankCanvas(columns, lines);
  int keptColumns = std::min(int(canvas.columns), int(resized.columns));
  int keptLines = std::min(int(canvas.lines), int(resized.lines));
  for (int line = 0; line < keptLines; ++line) {
    std::memcpy(CanvasLine(resized, line), CanvasLine(canvas, line), size_t(keptColumns) * 2);
  }
  canvas = std::move(resized);
}

}  // namespace cellsmith
