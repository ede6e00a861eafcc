#include "cellsmith/joint/kept_change.h"

#include <cstring>
#include <memory>
#include <vector>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/formats/project_steps.h"
#include "cellsmith/joint/shared_change.h"

namespace cellsmith::joint {

void KeepOrderedChange(Document& document, const Change& change, const std::string& artist) {
  StepSink* sink = document.history.sink.get();
  if (sink == nullptr) {
    ApplyChange(document, change);
    return;
  }
  // Applying a change takes it as the history's own (an artist's copy makes
  // no step of the others' changes), so the cells it covers are put back in
  // the history's picture of the canvas afterwards: the step is then what
  // the change did.
  const Canvas& canvas = document.canvas;
  std::unique_ptr<Canvas> whole;
  std::vector<CellRun> before;
  if (change.whole) {
    whole = std::make_unique<Canvas>(canvas);
  } else if (ChangeApplies(canvas, change)) {
    for (const CellRun& run : change.runs) {
      const uint8_t* at = canvas.bytes.data() + size_t(run.first) * 2;
      before.push_back(CellRun{run.first, std::vector<uint8_t>(at, at + run.cells.size())});
    }
  }
  // The facts are taken as the joint's own (not a step), so the cells go
  // first, alone, to be recorded.
  if (change.hasFacts) {
    Change cells = change;
    cells.hasFacts = false;
    ApplyChange(document, cells);
  } else {
    ApplyChange(document, change);
  }
  UndoHistory& history = document.history;
  if (whole) {
    history.recorded = std::move(*whole);
  } else if (history.recorded.bytes.size() == canvas.bytes.size()) {
    for (const CellRun& run : before) {
      std::memcpy(history.recorded.bytes.data() + size_t(run.first) * 2, run.cells.data(),
                  run.cells.size());
    }
  }
  sink->artist = artist;
  RecordStep(document, EditPlace{}, EditPlace{});
  sink->artist.clear();
  if (change.hasFacts) {
    ApplyChange(document, FactsAlone(document.canvas, change));
    // No step holds them (iCE colour is in none), so the art goes to the
    // file whole; facts change seldom.
    KeepArtWhole(document);
  }
}

}  // namespace cellsmith::joint
