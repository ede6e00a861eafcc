#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/block_rotate.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// A marked block picked up: its cells become the clipboard and follow the
// cursor until Enter puts them down. V moves it (its first place is blanked
// as it is put down, once), S stamps it (each Enter puts down a copy); Esc
// drops it, leaving the canvas as it was since the last copy put down.
void StartMoving(Document& document, EditSession& session);
void StartStamping(Document& document, EditSession& session);
bool CarryingBlock(const EditSession& session);
void PutDownBlock(Document& document, EditSession& session);
void DropCarriedBlock(EditSession& session);

// Q and W: the block carried turned a quarter; a block still being marked
// is copied to the clipboard turned, and marking ends.
void TurnBlock(Document& document, EditSession& session, Turn turn);

}  // namespace cellsmith
