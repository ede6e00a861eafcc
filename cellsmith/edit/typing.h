#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/keys.h"

namespace cellsmith {

// Writes the key's first byte at the cursor in the session's colour, opening
// a gap first in insert mode, and moves the cursor right.
void TypeKey(Document& document, EditSession& session, const Key& key);

}  // namespace cellsmith
