#include "cellsmith/render/art_frames.h"

namespace cellsmith {
namespace {

constexpr size_t kDefaultMakingFrames = 200;

}  // namespace

std::vector<Canvas> FramesOf(const Document& document) { return {document.canvas}; }

Making StepsOf(const Document& document) {
  const Canvas& art = document.canvas;
  Making making{BlankCanvas(art.columns, art.lines), {}};
  for (int l = 0; l < art.lines; ++l) {
    MakingStep step;
    for (int c = 0; c < art.columns; ++c) {
      const uint8_t* was = CanvasCell(making.start, c, l);
      const uint8_t* is = CanvasCell(art, c, l);
      if (was[0] == is[0] && was[1] == is[1]) continue;
      step.push_back({int16_t(c), int16_t(l), {was[0], was[1]}, {is[0], is[1]}});
    }
    if (!step.empty()) making.steps.push_back(std::move(step));
  }
  return making;
}

void ApplyStep(Canvas& canvas, const MakingStep& step) {
  for (const CellChange& change : step) {
    if (change.column < 0 || change.column >= canvas.columns || change.line < 0 ||
        change.line >= canvas.lines) {
      continue;
    }
    uint8_t* cell = CanvasCell(canvas, change.column, change.line);
    cell[0] = change.after.character;
    cell[1] = change.after.attribute;
  }
}

int DefaultStepsPerFrame(size_t steps) {
  size_t every = (steps + kDefaultMakingFrames - 1) / kDefaultMakingFrames;
  return every < 1 ? 1 : int(every);
}

size_t MakingFrameCount(size_t steps, int every) {
  size_t n = every < 1 ? 1 : size_t(every);
  return 1 + (steps + n - 1) / n;
}

}  // namespace cellsmith
