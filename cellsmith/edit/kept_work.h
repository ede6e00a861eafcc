#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Whether closing the art, leaving or loading over it would lose work: its
// changes are unsaved and not every one of them is in the project it keeps
// its steps in (none is kept for a flat file, and after a failed write the
// rest are only in memory).
bool WorkWouldBeLost(const Document& document);

// The status line says so when steps of the project failed to reach its file
// since the last pass: one message, each pass that had such a step.
void SayUnwrittenSteps(Document& document, EditSession& session);

}  // namespace cellsmith
