#include "cellsmith/render/art_frames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cellsmith/art/flatten.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/formats/project_codec.h"
#include "cellsmith/formats/project_file.h"

namespace cellsmith {
namespace {

constexpr size_t kDefaultMakingFrames = 200;

// The cel a step names, in the stack or the canvas; none when the document
// lacks it (a layer the making's end no longer has).
Canvas* StepCel(Document& cels, int frame, int layer) {
  if (!HasLayers(cels)) return frame == 0 && layer == 0 ? &cels.canvas : nullptr;
  LayerStack& stack = cels.stack;
  if (frame < 0 || size_t(frame) >= stack.frames.size() || layer < 0 ||
      size_t(layer) >= stack.layers.size()) {
    return nullptr;
  }
  if (frame == stack.frameInHand && layer == stack.layerInHand) return &cels.canvas;
  return &stack.frames[size_t(frame)].cels[size_t(layer)];
}

// A layer's blank cell: the bottom layer's blanks are art's blanks, the
// ones above let the layers below show.
Cell BlankCell(int layer) {
  return layer == 0 ? Cell{0, 7} : Cell{kClearCharacter, kClearAttribute};
}

Canvas BlankCel(int layer, int columns, int lines) {
  return layer == 0 ? BlankCanvas(columns, lines) : ClearCanvas(columns, lines);
}

// The document's layers and frames as they are, every cel blank; the cel in
// hand is the canvas, as in the document.
void BlankCels(const Document& document, Document& blank) {
  const Canvas& canvas = document.canvas;
  const LayerStack& stack = document.stack;
  blank.iceColor = document.iceColor;
  blank.stack = LayerStack{};
  blank.stack.frameRate = stack.frameRate;
  if (!HasLayers(document)) {
    blank.canvas = BlankCanvas(canvas.columns, canvas.lines);
    return;
  }
  blank.stack.layers = stack.layers;
  blank.stack.layerInHand = stack.layerInHand;
  blank.stack.frameInHand = stack.frameInHand;
  blank.canvas = BlankCel(stack.layerInHand, canvas.columns, canvas.lines);
  blank.stack.frames.resize(stack.frames.size());
  for (size_t f = 0; f < stack.frames.size(); ++f) {
    blank.stack.frames[f].cels.resize(stack.layers.size());
    for (size_t l = 0; l < stack.layers.size(); ++l) {
      if (int(f) == stack.frameInHand && int(l) == stack.layerInHand) continue;
      blank.stack.frames[f].cels[l] = BlankCel(int(l), canvas.columns, canvas.lines);
    }
  }
}

bool SameCell(Cell a, Cell b) { return a.character == b.character && a.attribute == b.attribute; }

Cell CellAt(const Canvas& canvas, int column, int line) {
  const uint8_t* cell = CanvasCell(canvas, column, line);
  return {cell[0], cell[1]};
}

// A step that changed a cel's size holds both canvases whole: its changes
// are every cell that differs, a cell beyond one of them being blank.
bool ResizedChanges(const StepRow& row, MakingStep& step) {
  Canvas was = BlankCanvas(row.columnsBefore, row.linesBefore);
  Canvas is = BlankCanvas(row.columnsAfter, row.linesAfter);
  if (!UnpackCells(row.cellsBefore.data(), row.cellsBefore.size(), was) ||
      !UnpackCells(row.cellsAfter.data(), row.cellsAfter.size(), is)) {
    return false;
  }
  Cell blank = BlankCell(row.layer);
  int columns = std::max(was.columns, is.columns);
  int lines = std::max(was.lines, is.lines);
  for (int l = 0; l < lines; ++l) {
    for (int c = 0; c < columns; ++c) {
      Cell before = c < was.columns && l < was.lines ? CellAt(was, c, l) : blank;
      Cell after = c < is.columns && l < is.lines ? CellAt(is, c, l) : blank;
      if (!SameCell(before, after)) step.cells.push_back({int16_t(c), int16_t(l), before, after});
    }
  }
  return true;
}

// The cells a row of the log changed. Its runs' places count cells of the
// cel as it was then.
bool RowChanges(const StepRow& row, MakingStep& step) {
  step.frame = row.frame;
  step.layer = row.layer;
  if (row.Resized()) return ResizedChanges(row, step);
  std::vector<RunCell> before, after;
  if (!CellsOfRuns(row.cellsBefore.data(), row.cellsBefore.size(), before) ||
      !CellsOfRuns(row.cellsAfter.data(), row.cellsAfter.size(), after) ||
      before.size() != after.size()) {
    return false;
  }
  size_t columns = size_t(row.columnsAfter);
  for (size_t i = 0; i < before.size(); ++i) {
    size_t line = before[i].index / columns;
    if (before[i].index != after[i].index || line >= size_t(row.linesAfter)) return false;
    if (SameCell(before[i].cell, after[i].cell)) continue;
    step.cells.push_back(
        {int16_t(before[i].index % columns), int16_t(line), before[i].cell, after[i].cell});
  }
  return true;
}

// A step for each cel whose cells the replayed steps leave short of the
// document's: what it held before its steps were kept.
void ClosingSteps(const Document& document, Making& making) {
  Document replayed;
  BlankCels(document, replayed);
  for (const MakingStep& step : making.steps) ApplyStep(replayed, step);
  for (int f = 0; f < FrameCount(document); ++f) {
    for (int l = 0; l < LayerCount(document); ++l) {
      const Canvas& want = CelOf(document, l, f);
      const Canvas& have = *StepCel(replayed, f, l);
      MakingStep step{f, l, {}};
      for (int line = 0; line < want.lines; ++line) {
        for (int c = 0; c < want.columns; ++c) {
          Cell was = CellAt(have, c, line);
          Cell is = CellAt(want, c, line);
          if (!SameCell(was, is)) step.cells.push_back({int16_t(c), int16_t(line), was, is});
        }
      }
      if (!step.cells.empty()) making.steps.push_back(std::move(step));
    }
  }
}

// A flat file's making, a line a step.
void LineSteps(const Document& document, Making& making) {
  const Canvas& art = document.canvas;
  const Canvas& start = making.start.canvas;
  for (int l = 0; l < art.lines; ++l) {
    MakingStep step;
    for (int c = 0; c < art.columns; ++c) {
      Cell was = CellAt(start, c, l);
      Cell is = CellAt(art, c, l);
      if (!SameCell(was, is)) step.cells.push_back({int16_t(c), int16_t(l), was, is});
    }
    if (!step.cells.empty()) making.steps.push_back(std::move(step));
  }
}

}  // namespace

std::vector<Canvas> FramesOf(const Document& document, int lines) {
  lines = std::clamp(lines, 1, int(document.canvas.lines));
  Canvas whole;
  std::vector<Canvas> frames;
  for (int f = 0; f < FrameCount(document); ++f) {
    if (HasLayers(document)) FlattenFrameLines(document, f, 0, lines - 1, whole);
    const Canvas& picture = HasLayers(document) ? whole : document.canvas;
    Canvas frame = BlankCanvas(picture.columns, lines);
    std::memcpy(frame.bytes.data(), picture.bytes.data(), frame.bytes.size());
    frames.push_back(std::move(frame));
  }
  return frames;
}

int StepsOf(const Document& document, Making& making) {
  making.steps.clear();
  BlankCels(document, making.start);
  std::vector<StepRow> rows;
  int error = LoadProjectSteps(document.filePath, rows);
  if (error == kProjectForeign) {
    LineSteps(document, making);
    return 0;
  }
  if (error != 0) return error;
  making.steps.reserve(rows.size());
  for (StepRow& row : rows) {
    MakingStep step;
    if (!RowChanges(row, step)) return EBADMSG;
    making.steps.push_back(std::move(step));
    // Each row's cells go once they are the step's.
    row = StepRow{};
  }
  ClosingSteps(document, making);
  return 0;
}

void ApplyStep(Document& cels, const MakingStep& step) {
  Canvas* canvas = StepCel(cels, step.frame, step.layer);
  if (canvas == nullptr) return;
  for (const CellChange& change : step.cells) {
    if (change.column < 0 || change.column >= canvas->columns || change.line < 0 ||
        change.line >= canvas->lines) {
      continue;
    }
    uint8_t* cell = CanvasCell(*canvas, change.column, change.line);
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
