#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/keys.h"

namespace cellsmith {

// Carries out the command of one key read by the main loop on the document
// in hand: its row of the key table, or typing for every key without one.
// The keys of the workspace (documents.h) come before it.
void CarryOutKey(Document& document, EditSession& session, const Key& key);

}  // namespace cellsmith
