#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/joint/wire.h"

namespace cellsmith::joint {

SharedFacts FactsOfDocument(const Document& document);

// The document entire, as a newcomer receives it.
Change WholeDocument(const Document& document);

// Runs apply only to a canvas of the size they were made on: one made
// before a load or a resize that the server took first is stale and
// dropped (that load replaced every cell anyway).
bool ChangeApplies(const Canvas& canvas, const Change& change);

// Writes the change into the document; its undo history takes the result as
// recorded, so that the next command's step holds only that command's cells.
// Runs made on a canvas of another size are left out; the facts are taken
// whatever size the change was made on.
void ApplyChange(Document& document, const Change& change);

// The facts of a change made on a canvas of another size, as a change on
// this canvas: a load or a resize taken first replaced every cell, but not
// the title or the font an artist gave meanwhile.
Change FactsAlone(const Canvas& canvas, const Change& change);

// Whether every cell of the runs (or the canvas, for a whole change) is on
// the canvas as the change has it.
bool CanvasHolds(const Canvas& canvas, const Change& change);

// An artist's own change with what it replaced: undoing it writes previous
// where written is still in place.
struct OwnChange {
  Change written;
  Change previous;
};

// The change the newest undo step of the document made, read from the
// history that RecordChange just filled; false when the history has no new
// step since version.
bool TakeNewestStep(const Document& document, uint64_t sinceVersion, OwnChange& own);

}  // namespace cellsmith::joint
