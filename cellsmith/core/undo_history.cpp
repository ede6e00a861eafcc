#include "cellsmith/core/undo_history.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/pointer.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

constexpr int kCells = kCanvasColumns * kCanvasLines;
constexpr int kLastLine = kCanvasLines - 1;
// A run header costs as much as two unchanged cells, so runs that close are
// stored as one.
constexpr int kMergeGap = 2;
constexpr size_t kRunHeaderBytes = 4;

// One step's cells lie in the arena as runs: the first cell's index and the
// number of cells (16 bits each, low byte first), then the cells. Undo and
// redo swap a run with the canvas, so a step keeps only one side of its
// change: the old cells while it can be undone, the new ones while it can
// be redone.
// What belongs to the art besides its cells: a load or New changes it, and
// undoing one must not leave the other file's name or credits on the canvas.
struct Document {
  std::string fileName;
  std::string filePath;
  SauceRecord sauce;
  bool hasSauce = false;

  bool operator==(const Document&) const = default;
};

Document CurrentDocument() {
  return Document{editor.fileName, editor.filePath, editor.sauce, editor.hasSauce};
}

void SwapDocument(Document& other) {
  std::swap(editor.fileName, other.fileName);
  std::swap(editor.filePath, other.filePath);
  std::swap(editor.sauce, other.sauce);
  std::swap(editor.hasSauce, other.hasSauce);
}

struct Step {
  size_t start;                        // history position of its first run
  uint32_t runBytes;                   // headers and cells
  EditPlace before;                    // where undo puts the cursor
  EditPlace after;                     // where redo puts it
  std::unique_ptr<Document> document;  // the other document, for a step that changed it
};

struct History {
  Canvas recorded;            // the canvas as the newest step left it
  Document recordedDocument;  // the document with it
  std::deque<Step> steps;     // oldest first: [0, done) undo, [done, size) redo
  size_t done = 0;
  std::vector<uint8_t> arena;
  size_t arenaBase = 0;  // history position of arena[0]: bytes ever dropped from its front
  size_t bytes = 0;      // what HistorySize reports
};

History history;

uint8_t* ArenaAt(size_t position) { return history.arena.data() + (position - history.arenaBase); }

size_t StepBytes(const Step& step) {
  size_t bytes = sizeof(Step) + step.runBytes;
  if (step.document) {
    const Document& document = *step.document;
    bytes += sizeof(Document) + document.fileName.size() + document.filePath.size() +
             document.sauce.title.size() + document.sauce.author.size() +
             document.sauce.group.size() + document.sauce.comments.size() * kSauceCommentBytes;
  }
  return bytes;
}

bool SameCell(int cell) {
  return std::memcmp(canvas.bytes + cell * 2, history.recorded.bytes + cell * 2, 2) == 0;
}

void PutUint16(uint8_t* at, int value) {
  at[0] = uint8_t(value & 0xFF);
  at[1] = uint8_t(value >> 8);
}

int GetUint16(const uint8_t* at) { return at[0] | (at[1] << 8); }

// The recorded cells of the run go into the arena; the canvas's cells become
// the recorded ones.
void AppendRun(int first, int count) {
  size_t at = history.arena.size();
  size_t length = size_t(count) * 2;
  history.arena.resize(at + kRunHeaderBytes + length);
  uint8_t* run = history.arena.data() + at;
  PutUint16(run, first);
  PutUint16(run + 2, count);
  std::memcpy(run + kRunHeaderBytes, history.recorded.bytes + first * 2, length);
  std::memcpy(history.recorded.bytes + first * 2, canvas.bytes + first * 2, length);
}

// Whole equal lines are skipped with one comparison each.
void AppendChangedRuns() {
  int cell = 0;
  while (cell < kCells) {
    if (cell % kCanvasColumns == 0 &&
        std::memcmp(canvas.bytes + cell * 2, history.recorded.bytes + cell * 2, kLineBytes) == 0) {
      cell += kCanvasColumns;
      continue;
    }
    if (SameCell(cell)) {
      ++cell;
      continue;
    }
    int first = cell;
    int last = cell;
    for (++cell; cell < kCells && cell - last <= kMergeGap; ++cell) {
      if (!SameCell(cell)) last = cell;
    }
    AppendRun(first, last - first + 1);
    cell = last + 1;
  }
}

void DropRedoSteps() {
  if (history.done == history.steps.size()) return;
  history.arena.resize(history.steps[history.done].start - history.arenaBase);
  while (history.steps.size() > history.done) {
    history.bytes -= StepBytes(history.steps.back());
    history.steps.pop_back();
  }
}

// The arena gives back the room of dropped steps once it is half of it, so
// moving the rest costs at most as much as the steps took to record.
void DropOldestSteps() {
  while (history.steps.size() > 1 &&
         (history.steps.size() > kHistorySteps || history.bytes > kHistoryBytes)) {
    history.bytes -= StepBytes(history.steps.front());
    history.steps.pop_front();
    --history.done;
  }
  size_t live = history.steps.empty() ? history.arenaBase + history.arena.size()
                                      : history.steps.front().start;
  size_t dead = live - history.arenaBase;
  if (dead > 0 && dead >= history.arena.size() / 2) {
    history.arena.erase(history.arena.begin(), history.arena.begin() + std::ptrdiff_t(dead));
    history.arenaBase = live;
  }
}

// Swaps each run of the step with the canvas and keeps the recorded canvas
// equal to it.
void SwapStep(Step& step) {
  uint8_t* run = ArenaAt(step.start);
  uint8_t* end = run + step.runBytes;
  while (run < end) {
    int first = GetUint16(run);
    size_t length = size_t(GetUint16(run + 2)) * 2;
    uint8_t* cells = run + kRunHeaderBytes;
    std::swap_ranges(cells, cells + length, canvas.bytes + first * 2);
    std::memcpy(history.recorded.bytes + first * 2, canvas.bytes + first * 2, length);
    run = cells + length;
  }
  if (step.document) {
    SwapDocument(*step.document);
    history.recordedDocument = CurrentDocument();
  }
}

// The cursor goes to the place; the viewport moves only when the line is not
// on the screen, and then as close to where it was as the current viewport
// height allows. True when the viewport moved.
bool GoTo(const EditPlace& place) {
  Viewport& view = editor.viewport;
  int16_t line = place.cursor.line;
  int16_t topBefore = view.topLine;
  if (line < view.topLine || line > view.topLine + view.lastRow) {
    int lowest = std::max(0, line - view.lastRow);
    int highest = std::min(int(line), kLastLine - view.lastRow);
    view.topLine = int16_t(std::clamp(int(place.topLine), lowest, highest));
  }
  view.cursorRow = int16_t(line - view.topLine);
  editor.cursor = place.cursor;
  return view.topLine != topBefore;
}

// The visible part of each run of the step, straight from the canvas.
void RepaintStep(const Step& step) {
  const Viewport& view = editor.viewport;
  int shownFirst = view.topLine * kCanvasColumns;
  int shownEnd = (view.topLine + view.lastRow + 1) * kCanvasColumns;
  const uint8_t* run = ArenaAt(step.start);
  const uint8_t* end = run + step.runBytes;
  HidePointer();
  while (run < end) {
    int first = GetUint16(run);
    int count = GetUint16(run + 2);
    int from = std::max(first, shownFirst);
    int to = std::min(first + count, shownEnd);
    if (from < to) {
      std::memcpy(platform::ScreenMemory() + (from - shownFirst) * 2, canvas.bytes + from * 2,
                  size_t(to - from) * 2);
    }
    run += kRunHeaderBytes + size_t(count) * 2;
  }
  ShowPointer();
}

void Show(const Step& step, const EditPlace& place) {
  if (GoTo(place)) {
    RedrawViewport(editor.viewport.topLine, editor.viewport.lastRow);
  } else {
    RepaintStep(step);
  }
}

}  // namespace

EditPlace CurrentPlace() {
  return EditPlace{editor.cursor, editor.viewport.topLine, editor.viewport.cursorRow};
}

void ResetHistory() {
  history.steps.clear();
  history.done = 0;
  history.arena.clear();
  history.arena.shrink_to_fit();
  history.arenaBase = 0;
  history.bytes = 0;
  AcceptCanvas();
}

void AcceptCanvas() {
  std::memcpy(&history.recorded, &canvas, sizeof canvas);
  history.recordedDocument = CurrentDocument();
}

void RecordChange(const EditPlace& before) {
  bool cellsChanged = std::memcmp(&history.recorded, &canvas, sizeof canvas) != 0;
  bool documentChanged = !(history.recordedDocument == CurrentDocument());
  if (!cellsChanged && !documentChanged) return;
  DropRedoSteps();
  Step step{.start = history.arenaBase + history.arena.size(),
            .runBytes = 0,
            .before = before,
            .after = CurrentPlace(),
            .document = nullptr};
  if (cellsChanged) AppendChangedRuns();
  step.runBytes = uint32_t(history.arenaBase + history.arena.size() - step.start);
  if (documentChanged) {
    step.document = std::make_unique<Document>(std::move(history.recordedDocument));
    history.recordedDocument = CurrentDocument();
  }
  history.bytes += StepBytes(step);
  history.steps.push_back(std::move(step));
  history.done = history.steps.size();
  DropOldestSteps();
}

bool UndoChange() {
  if (history.done == 0) return false;
  Step& step = history.steps[--history.done];
  SwapStep(step);
  Show(step, step.before);
  return true;
}

bool RedoChange() {
  if (history.done == history.steps.size()) return false;
  Step& step = history.steps[history.done++];
  SwapStep(step);
  Show(step, step.after);
  return true;
}

HistoryFigures HistorySize() {
  return HistoryFigures{history.done, history.steps.size() - history.done, history.bytes};
}

}  // namespace cellsmith
