#include "cellsmith/art/canvas.h"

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

void SetCanvasLines(Canvas& canvas, int lines) {
  size_t old = canvas.bytes.size();
  canvas.lines = int16_t(std::clamp(lines, 1, kMaxCanvasLines));
  canvas.bytes.resize(size_t(canvas.columns) * size_t(canvas.lines) * 2);
  for (size_t i = old + 1; i < canvas.bytes.size(); i += 2) canvas.bytes[i] = 7;
}

void GrowCanvas(Canvas& canvas, int lines) {
  if (lines > canvas.lines) SetCanvasLines(canvas, lines);
}

}  // namespace cellsmith
