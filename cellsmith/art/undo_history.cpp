#include "cellsmith/art/undo_history.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/art/layer_ops.h"

namespace cellsmith {
namespace {

// A run header costs as much as three unchanged cells, so runs that close are
// stored as one.
constexpr int kMergeGap = 3;
constexpr size_t kRunHeaderBytes = 6;
constexpr int kLongestRun = 0xFFFF;
// Dropped steps leave dead bytes at the arena's front; they are given back
// once this many have gathered, so the arena never holds more than the cap,
// this much and the step being recorded.
constexpr size_t kDeadBytesKept = size_t(8) * 1024 * 1024;
// Below this the arena grows by doubling; past it, it takes all the room the
// cap allows at once, because a later doubling would hold the old arena and
// its copy at the same time, twice the cap.
constexpr size_t kDoublingLimit = size_t(8) * 1024 * 1024;

DocumentFacts FactsOf(const Document& document) {
  return DocumentFacts{document.fileName, document.filePath,   document.sauce,  document.hasSauce,
                       document.font,     document.fontHeight, document.palette};
}

void SwapFacts(Document& document, DocumentFacts& other) {
  std::swap(document.fileName, other.fileName);
  std::swap(document.filePath, other.filePath);
  std::swap(document.sauce, other.sauce);
  std::swap(document.hasSauce, other.hasSauce);
  std::swap(document.font, other.font);
  std::swap(document.fontHeight, other.fontHeight);
  std::swap(document.palette, other.palette);
}

uint8_t* ArenaAt(UndoHistory& history, size_t position) {
  return history.arena.data() + (position - history.arenaBase);
}
const uint8_t* ArenaAt(const UndoHistory& history, size_t position) {
  return history.arena.data() + (position - history.arenaBase);
}

size_t StepBytes(const UndoStep& step) {
  size_t bytes = sizeof(UndoStep) + step.runBytes;
  if (step.document) {
    const DocumentFacts& facts = *step.document;
    bytes += sizeof(DocumentFacts) + facts.fileName.size() + facts.filePath.size() +
             facts.sauce.title.size() + facts.sauce.author.size() + facts.sauce.group.size() +
             facts.sauce.comments.size() * kSauceCommentBytes + facts.font.size() +
             facts.palette.size();
  }
  if (step.canvas) bytes += sizeof(Canvas) + step.canvas->bytes.size();
  if (step.stack) bytes += StackBytes(*step.stack);
  return bytes;
}

void PutUint16(uint8_t* at, uint32_t value) {
  at[0] = uint8_t(value & 0xFF);
  at[1] = uint8_t(value >> 8);
}

uint32_t GetUint16(const uint8_t* at) { return uint32_t(at[0] | (at[1] << 8)); }

uint32_t GetUint32(const uint8_t* at) { return GetUint16(at) | (GetUint16(at + 2) << 16); }

// Walks a canvas and the recorded one of the same size, cell by cell.
struct RunFinder {
  const uint8_t* now;
  uint8_t* recorded;
  int cells;
  int columns;
  bool Same(int cell) const { return std::memcmp(now + cell * 2, recorded + cell * 2, 2) == 0; }
};

// The recorded cells of the run go into the arena; the canvas's cells become
// the recorded ones.
void AppendRun(UndoHistory& history, const RunFinder& finder, int first, int count) {
  size_t at = history.arena.size();
  size_t length = size_t(count) * 2;
  history.arena.resize(at + kRunHeaderBytes + length);
  uint8_t* run = history.arena.data() + at;
  PutUint16(run, uint32_t(first) & 0xFFFF);
  PutUint16(run + 2, uint32_t(first) >> 16);
  PutUint16(run + 4, uint32_t(count));
  std::memcpy(run + kRunHeaderBytes, finder.recorded + first * 2, length);
  std::memcpy(finder.recorded + first * 2, finder.now + first * 2, length);
}

// Whole equal lines are skipped with one comparison each.
void AppendChangedRuns(UndoHistory& history, const RunFinder& finder) {
  int cell = 0;
  size_t lineBytes = size_t(finder.columns) * 2;
  while (cell < finder.cells) {
    if (cell % finder.columns == 0 &&
        std::memcmp(finder.now + cell * 2, finder.recorded + cell * 2, lineBytes) == 0) {
      cell += finder.columns;
      continue;
    }
    if (finder.Same(cell)) {
      ++cell;
      continue;
    }
    int first = cell;
    int last = cell;
    for (++cell; cell < finder.cells && cell - last <= kMergeGap && cell - first < kLongestRun;
         ++cell) {
      if (!finder.Same(cell)) last = cell;
    }
    AppendRun(history, finder, first, last - first + 1);
    cell = last + 1;
  }
}

void DropRedoSteps(UndoHistory& history) {
  if (history.done == history.steps.size()) return;
  history.arena.resize(history.steps[history.done].start - history.arenaBase);
  while (history.steps.size() > history.done) {
    history.bytes -= StepBytes(history.steps.back());
    history.steps.pop_back();
  }
}

// Moves the live steps to the arena's front; their history positions stay.
void DropDeadBytes(UndoHistory& history) {
  size_t live = history.steps.empty() ? history.arenaBase + history.arena.size()
                                      : history.steps.front().start;
  size_t dead = live - history.arenaBase;
  if (dead == 0) return;
  history.arena.erase(history.arena.begin(), history.arena.begin() + std::ptrdiff_t(dead));
  history.arenaBase = live;
}

// The most a step over this many cells can store: every cell changed, in
// runs split by the longest gaps that still end a run.
size_t MostStepBytes(size_t cells) {
  return cells * 2 + (cells / (kMergeGap + 1) + 1) * kRunHeaderBytes;
}

// Makes room for a step of up to `extra` bytes before its runs are written,
// so that no run grows the arena by a copy.
void ReserveForStep(UndoHistory& history, size_t extra) {
  std::vector<uint8_t>& arena = history.arena;
  if (arena.size() + extra <= arena.capacity()) return;
  DropDeadBytes(history);
  size_t needed = arena.size() + extra;
  if (needed <= arena.capacity()) return;
  size_t doubled = std::max(needed, arena.capacity() * 2);
  arena.reserve(doubled <= kDoublingLimit
                    ? doubled
                    : std::max(needed, kHistoryBytes + kDeadBytesKept + extra));
}

// The arena gives back the room of dropped steps once it is half of it, or
// more than a fixed amount, so moving the rest costs at most a few times
// what the steps took to record.
void DropOldestSteps(UndoHistory& history) {
  while (history.steps.size() > 1 &&
         (history.steps.size() > kHistorySteps || history.bytes > kHistoryBytes)) {
    history.bytes -= StepBytes(history.steps.front());
    history.baseVersion = history.steps.front().version;
    history.steps.pop_front();
    --history.done;
  }
  size_t live = history.steps.empty() ? history.arenaBase + history.arena.size()
                                      : history.steps.front().start;
  size_t dead = live - history.arenaBase;
  if (dead >= kDeadBytesKept || (dead > 0 && dead >= history.arena.size() / 2)) {
    DropDeadBytes(history);
  }
}

// Swaps each run of the step with the canvas and keeps the recorded canvas
// equal to it.
void SwapStep(Document& document, UndoStep& step) {
  UndoHistory& history = document.history;
  if (step.stack) std::swap(document.stack, *step.stack);
  if (step.canvas) {
    std::swap(document.canvas, *step.canvas);
    history.recorded = document.canvas;
  }
  uint8_t* run = ArenaAt(history, step.start);
  uint8_t* end = run + step.runBytes;
  uint8_t* cells = document.canvas.bytes.data();
  while (run < end) {
    size_t first = GetUint32(run);
    size_t length = size_t(GetUint16(run + 4)) * 2;
    uint8_t* stored = run + kRunHeaderBytes;
    std::swap_ranges(stored, stored + length, cells + first * 2);
    std::memcpy(history.recorded.bytes.data() + first * 2, cells + first * 2, length);
    run = stored + length;
  }
  if (step.document) {
    SwapFacts(document, *step.document);
    history.recordedDocument = FactsOf(document);
  }
}

// The lines and columns the step's runs lie in.
void ChangedCells(const Document& document, const UndoStep& step, StepShown& shown) {
  int columns = document.canvas.columns;
  const uint8_t* run = ArenaAt(document.history, step.start);
  const uint8_t* end = run + step.runBytes;
  while (run < end) {
    int first = int(GetUint32(run));
    int count = int(GetUint16(run + 4));
    if (count > 0) {
      int top = first / columns;
      int bottom = (first + count - 1) / columns;
      // A run over a line's end takes in whole lines.
      int left = top == bottom ? first % columns : 0;
      int right = top == bottom ? (first + count - 1) % columns : columns - 1;
      bool none = shown.firstLine > shown.lastLine;
      shown.firstLine = none ? top : std::min(shown.firstLine, top);
      shown.lastLine = none ? bottom : std::max(shown.lastLine, bottom);
      shown.firstColumn = none ? left : std::min(shown.firstColumn, left);
      shown.lastColumn = none ? right : std::max(shown.lastColumn, right);
    }
    run += kRunHeaderBytes + size_t(count) * 2;
  }
}

StepShown Shown(const Document& document, const UndoStep& step, const EditPlace& place,
                bool otherFrame) {
  StepShown shown;
  shown.taken = true;
  shown.place = place;
  shown.resized = step.canvas != nullptr || otherFrame;
  if (shown.resized) {
    shown.firstLine = 0;
    shown.lastLine = document.canvas.LastLine();
    shown.firstColumn = 0;
    shown.lastColumn = document.canvas.LastColumn();
  } else {
    ChangedCells(document, step, shown);
  }
  return shown;
}

// A step of a cel not in hand takes that cel in hand first; true when that
// shows another frame, so the whole picture changes.
bool TakeStepCel(Document& document, const UndoStep& step) {
  if (step.stack || step.layer < 0 || !HasLayers(document)) return false;
  const LayerStack& stack = document.stack;
  if (step.layer == stack.layerInHand && step.frame == stack.frameInHand) return false;
  bool otherFrame = step.frame != stack.frameInHand;
  TakeCelInHand(document, step.layer, step.frame);
  return otherFrame;
}

void DropStackChange(UndoHistory& history) {
  history.stackBefore.reset();
  history.canvasBefore.reset();
}

}  // namespace

void NoteStackChange(Document& document) {
  UndoHistory& history = document.history;
  if (history.stackBefore) return;
  history.stackBefore = std::make_unique<LayerStack>(document.stack);
  history.canvasBefore = std::make_unique<Canvas>(history.recorded);
}

void ResetHistory(Document& document) {
  UndoHistory& history = document.history;
  // A fresh history starts where the document is: saved when it was saved,
  // and with versions that never repeat one given out before.
  bool saved = !HasUnsavedChanges(document);
  history.baseVersion = ++history.lastVersion;
  if (saved) history.savedVersion = history.baseVersion;
  history.steps.clear();
  history.done = 0;
  history.arena.clear();
  history.arena.shrink_to_fit();
  history.arenaBase = 0;
  history.bytes = 0;
  AcceptCanvas(document);
}

void AcceptCanvas(Document& document) {
  DropStackChange(document.history);
  document.history.recorded = document.canvas;
  document.history.recordedDocument = FactsOf(document);
}

void RecordStep(Document& document, const EditPlace& before, const EditPlace& after) {
  UndoHistory& history = document.history;
  const Canvas& canvas = document.canvas;
  bool resized =
      history.recorded.columns != canvas.columns || history.recorded.lines != canvas.lines;
  bool cellsChanged = resized || history.recorded.bytes != canvas.bytes;
  bool documentChanged = !(history.recordedDocument == FactsOf(document));
  bool stackChanged = history.stackBefore && !(SameStack(*history.stackBefore, document.stack) &&
                                               *history.canvasBefore == canvas);
  if (history.stackBefore && !stackChanged) {
    DropStackChange(history);
    history.recorded = canvas;
    cellsChanged = false;
  }
  if (!cellsChanged && !documentChanged && !stackChanged) return;
  DropRedoSteps(history);
  UndoStep step{.version = ++history.lastVersion,
                .start = history.arenaBase + history.arena.size(),
                .runBytes = 0,
                .before = before,
                .after = after,
                .document = nullptr,
                .canvas = nullptr,
                .stack = nullptr,
                .layer = HasLayers(document) ? document.stack.layerInHand : -1,
                .frame = HasLayers(document) ? document.stack.frameInHand : -1};
  if (stackChanged) {
    step.stack = std::move(history.stackBefore);
    step.canvas = std::move(history.canvasBefore);
    DropStackChange(history);
    history.recorded = canvas;
  } else if (resized) {
    step.canvas = std::make_unique<Canvas>(std::move(history.recorded));
    history.recorded = canvas;
  } else if (cellsChanged) {
    ReserveForStep(history, MostStepBytes(size_t(canvas.columns) * size_t(canvas.lines)));
    AppendChangedRuns(history, RunFinder{canvas.bytes.data(), history.recorded.bytes.data(),
                                         canvas.columns * canvas.lines, canvas.columns});
  }
  step.runBytes = uint32_t(history.arenaBase + history.arena.size() - step.start);
  if (documentChanged) {
    step.document = std::make_unique<DocumentFacts>(std::move(history.recordedDocument));
    history.recordedDocument = FactsOf(document);
  }
  history.bytes += StepBytes(step);
  history.steps.push_back(std::move(step));
  history.done = history.steps.size();
  if (history.sink) history.sink->Took(document, history.steps.back(), StepTaken::kMade);
  DropOldestSteps(history);
}

StepShown TakeUndoStep(Document& document) {
  UndoHistory& history = document.history;
  if (history.done == 0) return StepShown{};
  UndoStep& step = history.steps[--history.done];
  bool otherFrame = TakeStepCel(document, step);
  SwapStep(document, step);
  if (history.sink) history.sink->Took(document, step, StepTaken::kUndone);
  return Shown(document, step, step.before, otherFrame);
}

StepShown TakeRedoStep(Document& document) {
  UndoHistory& history = document.history;
  if (history.done == history.steps.size()) return StepShown{};
  UndoStep& step = history.steps[history.done++];
  bool otherFrame = TakeStepCel(document, step);
  SwapStep(document, step);
  if (history.sink) history.sink->Took(document, step, StepTaken::kRedone);
  return Shown(document, step, step.after, otherFrame);
}

const uint8_t* StepRuns(const UndoHistory& history, const UndoStep& step) {
  return ArenaAt(history, step.start);
}

void RestoreHistory(Document& document, std::vector<KeptStep>& steps, size_t done) {
  ResetHistory(document);
  UndoHistory& history = document.history;
  done = std::min(done, steps.size());
  // The newest done steps and the oldest undone ones are the ones nearest
  // the art as it is.
  size_t first = done;
  size_t end = done;
  size_t bytes = 0;
  auto cost = [](const KeptStep& kept) {
    return sizeof(UndoStep) + kept.runs.size() + (kept.canvas ? kept.canvas->bytes.size() : 0);
  };
  for (bool grew = true; grew;) {
    grew = false;
    if (first > 0 && end - first < kHistorySteps &&
        bytes + cost(steps[first - 1]) <= kHistoryBytes) {
      bytes += cost(steps[--first]);
      grew = true;
    }
    if (end < steps.size() && end - first < kHistorySteps &&
        bytes + cost(steps[end]) <= kHistoryBytes) {
      bytes += cost(steps[end++]);
      grew = true;
    }
  }
  for (size_t i = first; i < end; ++i) {
    KeptStep& kept = steps[i];
    UndoStep step{.version = ++history.lastVersion,
                  .start = history.arenaBase + history.arena.size(),
                  .runBytes = uint32_t(kept.runs.size()),
                  .before = kept.before,
                  .after = kept.after,
                  .document = std::move(kept.facts),
                  .canvas = std::move(kept.canvas),
                  .stack = nullptr};
    history.arena.insert(history.arena.end(), kept.runs.begin(), kept.runs.end());
    history.bytes += StepBytes(step);
    history.steps.push_back(std::move(step));
  }
  history.done = done - first;
  MarkSaved(document);
}

uint64_t DocumentVersion(const Document& document) {
  const UndoHistory& history = document.history;
  return history.done == 0 ? history.baseVersion : history.steps[history.done - 1].version;
}

void MarkSaved(Document& document) { document.history.savedVersion = DocumentVersion(document); }

// Versions count up from 0 and never come near the largest number.
void MarkUnsaved(Document& document) { document.history.savedVersion = UINT64_MAX; }

bool HasUnsavedChanges(const Document& document) {
  return DocumentVersion(document) != document.history.savedVersion ||
         !(document.canvas == document.history.recorded);
}

HistoryFigures HistorySize(const Document& document) {
  const UndoHistory& history = document.history;
  return HistoryFigures{history.done, history.steps.size() - history.done, history.bytes};
}

}  // namespace cellsmith
