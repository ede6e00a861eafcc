/*
 * Moves changes between a Document and the joint's Change records: it builds them, tests them
 * against a canvas, writes them in, and reads an artist's newest one back out of the undo history.
 * ApplyChange first asks ChangeApplies whether the sizes agree, then writes the cells to the
 * canvas and to history.recorded alike, so a joint's change doesn't show up as the artist's next
 * step. TakeNewestStep works the other way and pairs what a step replaced with what the canvas
 * holds now, so it has to run before other changes touch those cells.
 */
#include "cellsmith/joint/shared_change.h"

#include <cstring>

#include "cellsmith/art/undo_history.h"

namespace cellsmith::joint {
namespace {

// The history's run layout (undo_history.h): first cell 32 bits, count 16,
// low byte first, then the cells.
constexpr size_t kRunHeaderBytes = 6;

uint32_t ArenaNumber(const uint8_t* at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

// Checks no bounds: a run must lie wholly inside the canvas. Cells take two bytes, so a run with
// first 10 starts at byte 20.
void PutRuns(Canvas& canvas, const std::vector<CellRun>& runs) {
  for (const CellRun& run : runs) {
    std::memcpy(canvas.bytes.data() + size_t(run.first) * 2, run.cells.data(), run.cells.size());
  }
}

void TakeFacts(Document& document, const SharedFacts& facts) {
  document.fileName = facts.fileName;
  document.hasSauce = facts.hasSauce;
  document.sauce = facts.sauce;
  document.font = facts.font;
  document.fontHeight = facts.fontHeight;
  document.palette = facts.palette;
  // Only on or off is compared, so a document whose nonzero value differs from the incoming
  // nonzero one keeps its own: 1 stays 1 when the facts say -1.
  if ((document.iceColor != 0) != (facts.iceColor != 0)) document.iceColor = facts.iceColor;
}

void PutCells(Document& document, const Change& change) {
  UndoHistory& history = document.history;
  if (change.whole) {
    document.canvas.columns = change.columns;
    document.canvas.lines = change.lines;
    document.canvas.bytes = change.canvas;
    history.recorded = document.canvas;
    return;
  }
  PutRuns(document.canvas, change.runs);
  // A history never started is started here, on the canvas as changed.
  if (history.recorded.bytes.size() == document.canvas.bytes.size()) {
    // Only the changed cells are copied into recorded. Edits elsewhere that the artist has not
    // recorded yet still differ from it and stay part of their next step.
    PutRuns(history.recorded, change.runs);
  } else {
    AcceptCanvas(document);
  }
}

}  // namespace

SharedFacts FactsOfDocument(const Document& document) {
  // The values are given by position, so they must follow the order of the fields in SharedFacts.
  return SharedFacts{document.fileName,   document.hasSauce, document.sauce,   document.font,
                     document.fontHeight, document.palette,  document.iceColor};
}

Change WholeDocument(const Document& document) {
  Change change;
  change.columns = document.canvas.columns;
  change.lines = document.canvas.lines;
  change.whole = true;
  change.canvas = document.canvas.bytes;
  change.hasFacts = true;
  change.facts = FactsOfDocument(document);
  return change;
}

bool ChangeApplies(const Canvas& canvas, const Change& change) {
  return change.whole || (change.columns == canvas.columns && change.lines == canvas.lines);
}

void ApplyChange(Document& document, const Change& change) {
  // Cells made before a load or a resize taken first are stale; the facts
  // that came with them are not.
  if (ChangeApplies(document.canvas, change)) PutCells(document, change);
  if (change.hasFacts) {
    TakeFacts(document, change.facts);
    // The facts are the joint's, not this artist's next step.
    AcceptCanvas(document);
  }
}

// The result is not whole and has no runs, so it passes ChangeApplies on this canvas and writes no
// cell.
Change FactsAlone(const Canvas& canvas, const Change& change) {
  Change facts;
  facts.columns = canvas.columns;
  facts.lines = canvas.lines;
  facts.hasFacts = change.hasFacts;
  facts.facts = change.facts;
  return facts;
}

// A change of matching size with no runs holds trivially.
bool CanvasHolds(const Canvas& canvas, const Change& change) {
  if (change.whole) {
    return canvas.columns == change.columns && canvas.lines == change.lines &&
           canvas.bytes == change.canvas;
  }
  if (!ChangeApplies(canvas, change)) return false;
  for (const CellRun& run : change.runs) {
    if (std::memcmp(canvas.bytes.data() + size_t(run.first) * 2, run.cells.data(),
                    run.cells.size()) != 0) {
      return false;
    }
  }
  return true;
}

bool TakeNewestStep(const Document& document, uint64_t sinceVersion, OwnChange& own) {
  const UndoHistory& history = document.history;
  // On false, own is left as the caller gave it.
  if (history.done == 0 || DocumentVersion(document) == sinceVersion) return false;
  const UndoStep& step = history.steps[history.done - 1];
  const Canvas& canvas = document.canvas;
  own = OwnChange{};
  own.written.columns = own.previous.columns = canvas.columns;
  own.written.lines = own.previous.lines = canvas.lines;
  // A step that kept a whole canvas may have changed the size, so previous takes its columns and
  // lines from the step, not from the canvas.
  if (step.canvas) {
    own.written.whole = own.previous.whole = true;
    own.written.canvas = canvas.bytes;
    own.previous.columns = step.canvas->columns;
    own.previous.lines = step.canvas->lines;
    own.previous.canvas = step.canvas->bytes;
    return true;
  }
  // step.start counts from the beginning of the history, not of the arena as it stands, so
  // arenaBase is taken off first.
  const uint8_t* run = history.arena.data() + (step.start - history.arenaBase);
  const uint8_t* end = run + step.runBytes;
  while (run < end) {
    uint32_t first = ArenaNumber(run, 4);
    // The count is in cells. With first 160 and count 3, six header bytes are followed by six cell
    // bytes, the present cells are read from canvas byte 320, and the next run begins 12 bytes on.
    size_t bytes = size_t(ArenaNumber(run + 4, 2)) * 2;
    const uint8_t* stored = run + kRunHeaderBytes;
    const uint8_t* now = canvas.bytes.data() + size_t(first) * 2;
    own.previous.runs.push_back(CellRun{first, std::vector<uint8_t>(stored, stored + bytes)});
    own.written.runs.push_back(CellRun{first, std::vector<uint8_t>(now, now + bytes)});
    run = stored + bytes;
  }
  return true;
}

}  // namespace cellsmith::joint
