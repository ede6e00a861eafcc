#pragma once
#include <cstdint>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/document.h"

namespace cellsmith {

// The frames an animation of a document shows, each a flattened canvas.
// A flat file has one: its art.
std::vector<Canvas> FramesOf(const Document& document);

// A cell a step changed: where, and what it held before and after.
struct CellChange {
  int16_t column = 0;
  int16_t line = 0;
  Cell before{};
  Cell after{};
};
using MakingStep = std::vector<CellChange>;

// How a piece was made: the canvas it started from and its steps in order.
struct Making {
  Canvas start;
  std::vector<MakingStep> steps;
};

// The making of a document. A flat file keeps no steps, so its making is
// drawn in reading order: a blank canvas of its size, then one step for each
// line of the art, top to bottom, that changes the cells of the line that
// differ from a blank one (lines that do not differ are no step).
Making StepsOf(const Document& document);

// The canvas after a step: its changes outside the canvas are left out.
void ApplyStep(Canvas& canvas, const MakingStep& step);

// The steps a frame of the making shows by default: about 200 frames, 20 s
// at 10 a second, at least 1.
int DefaultStepsPerFrame(size_t steps);

// The frames of a making with a frame every `every` steps: the start, one
// after each `every` steps, and the finished piece last.
size_t MakingFrameCount(size_t steps, int every);

}  // namespace cellsmith
