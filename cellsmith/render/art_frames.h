#pragma once
#include <cstdint>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/document.h"

namespace cellsmith {

// The frames an animation of a document shows, each a flattened canvas (its
// visible layers composed) in the order of the document's frames; a flat
// file has one, its art. Each holds the top `lines` lines at most: a picture
// shows no more, and a tall piece's frames whole would cost its size each.
std::vector<Canvas> FramesOf(const Document& document, int lines = kMaxCanvasLines);

// A cell a step changed: where, and what it held before and after.
struct CellChange {
  int16_t column = 0;
  int16_t line = 0;
  Cell before{};
  Cell after{};
};

// The cells a step changed on its cel (the frame's and the layer's numbers;
// 0 and 0 in a flat document).
struct MakingStep {
  int frame = 0;
  int layer = 0;
  std::vector<CellChange> cells;
};

// How a piece was made: the blank cels it started from (a flat canvas, or
// the document's layers and frames as they are at the end, every cel blank)
// and its steps in order.
struct Making {
  Document start;
  std::vector<MakingStep> steps;
};

// The making of a document read from `document.filePath`. A project's is its
// log, every step in order: made, undone and redone ones alike, each the
// cells it changed, on blank cels of the layers and frames as they are at the
// end; the art its steps do not account for (what a file held when it was
// first saved as a project) comes last, a step for each cel. A flat file keeps
// no steps, so its making is drawn in reading order: a blank canvas of its
// size, then one step for each line of the art, top to bottom, that changes
// the cells of the line that differ from a blank one (lines that do not
// differ are no step). 0, or the error of reading the project's log.
int StepsOf(const Document& document, Making& making);

// The cels after a step: a step of a cel the document lacks, and changes
// outside the cel, are left out.
void ApplyStep(Document& cels, const MakingStep& step);

// The steps a frame of the making shows by default: about 200 frames, 20 s
// at 10 a second, at least 1.
int DefaultStepsPerFrame(size_t steps);

// The frames of a making with a frame every `every` steps: the start, one
// after each `every` steps, and the finished piece last.
size_t MakingFrameCount(size_t steps, int every);

}  // namespace cellsmith
