#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Undo and redo one step of the document in hand: the cells and the facts
// come back, the session's cursor goes to the step's place (the viewport
// scrolls only when that line is out of view) and the lines that changed
// are marked for the paint step. False when there is no step to take.
bool UndoChange(Document& document, EditSession& session);
bool RedoChange(Document& document, EditSession& session);

}  // namespace cellsmith
