#pragma once
#include "cellsmith/app/key_map.h"
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/keys.h"

namespace cellsmith {

// Carries out one key read by the main loop: the first row of the key map
// that takes it in the modes in hand, or typing for a key without one (F1-F10
// first become their characters). A command on the document in hand is one
// undo step, and what it leaves to draw is marked for the paint step. False
// when a joined editor's own key took it: then there is no change to share.
bool CarryOutKey(KeyContext& context, const Key& key);

// The same for a document edited alone with the default keys, as one pass:
// what the key marked is painted.
void CarryOutKey(Document& document, EditSession& session, const Key& key);

}  // namespace cellsmith
