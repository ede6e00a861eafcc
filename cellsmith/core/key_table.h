#pragma once
#include "cellsmith/core/console.h"
#include "cellsmith/core/document.h"
#include "cellsmith/core/edit_session.h"

namespace cellsmith {

// Carries out the command of one key read by the main loop on the document
// in hand: its row of the key table, or typing for every key without one.
// The keys of the workspace (documents.h) come before it.
void CarryOutKey(Document& document, EditSession& session, const Key& key);

// Writes the key's first byte at the cursor in the session's colour, opening
// a gap first in insert mode, and moves the cursor right.
void TypeKey(Document& document, EditSession& session, const Key& key);

}  // namespace cellsmith
