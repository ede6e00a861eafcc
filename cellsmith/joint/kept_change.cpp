#include "cellsmith/joint/kept_change.h"

#include "cellsmith/art/undo_history.h"
#include "cellsmith/joint/shared_change.h"

namespace cellsmith::joint {

void KeepOrderedChange(Document& document, const Change& change, const std::string& artist) {
  StepSink* sink = document.history.sink.get();
  if (sink == nullptr) {
    ApplyChange(document, change);
    return;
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
  sink->artist = artist;
  RecordStep(document, EditPlace{}, EditPlace{});
  sink->artist.clear();
  if (change.hasFacts) ApplyChange(document, FactsAlone(document.canvas, change));
}

}  // namespace cellsmith::joint
