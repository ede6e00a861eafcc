#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// The pen: while it is down each step of the cursor keys draws with the tool
// in hand at the cell or pixel it reaches, and what it draws until it is
// lifted is one undo step, as a stroke of the pointer is.

// D: puts the pen down, taking the brush when no tool is in hand and
// touching the cursor's point at once; or lifts it.
void TogglePen(Document& document, EditSession& session);
// Esc: lifts the pen; false when it was not down.
bool LiftPen(Document& document, EditSession& session);

// Whatever the pen drew since its last step becomes one undo step. Done
// before anything else changes the document (another key, the pointer, a
// paste), so that the stroke and that change stay two steps.
void EndPenStroke(Document& document, EditSession& session);

// Around one step of the cursor with the pen down: before it, where the
// stroke begins if this is its first; after it, the tool at the point
// reached, when the cursor moved.
GridPoint BeforePenStep(EditSession& session);
void AfterPenStep(Document& document, EditSession& session, GridPoint from);

}  // namespace cellsmith
