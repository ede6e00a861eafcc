#include "cellsmith/art/canvas.h"

#include <algorithm>
#include <cstring>

namespace cellsmith {

namespace {

// Blank cells by doubling copies: a canvas of ten million cells takes a
// few dozen memcpy calls, which stays fast in unoptimized builds (the
// fuzzers') where a loop over the bytes did not.
void FillBlank(uint8_t* at, size_t cells) {
  if (cells == 0) return;
  at[0] = 0;
  at[1] = 7;
  size_t done = 1;
  while (done < cells) {
    size_t n = std::min(done, cells - done);
    std::memcpy(at + done * 2, at, n * 2);
    done += n;
  }
}

}  // namespace

Canvas BlankCanvas(int columns, int lines) {
  Canvas canvas;
  canvas.columns = int16_t(std::clamp(columns, 1, kMaxCanvasColumns));
  canvas.lines = int16_t(std::clamp(lines, 1, kMaxCanvasLines));
  canvas.bytes.resize(size_t(canvas.columns) * size_t(canvas.lines) * 2);
  FillBlank(canvas.bytes.data(), canvas.bytes.size() / 2);
  return canvas;
}

void SetCanvasLines(Canvas& canvas, int lines) {
  size_t old = canvas.bytes.size();
  canvas.lines = int16_t(std::clamp(lines, 1, kMaxCanvasLines));
  canvas.bytes.resize(size_t(canvas.columns) * size_t(canvas.lines) * 2);
  if (canvas.bytes.size() > old)
    FillBlank(canvas.bytes.data() + old, (canvas.bytes.size() - old) / 2);
}

void GrowCanvas(Canvas& canvas, int lines) {
  if (lines > canvas.lines) SetCanvasLines(canvas, lines);
}

}  // namespace cellsmith
