#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// The font dialog: every font of every .TDF file in the user's font folder
// and the session's --fonts folders, a row each with its name, type and
// file, and a preview of the highlighted one's first letters; a file that
// cannot be read is a row saying why. Up and Down (PgUp, PgDn, Home, End)
// choose, Enter takes the font for the Art text tool (true), Esc leaves
// (false).
bool FontDialog(Document& document, EditSession& session);

}  // namespace cellsmith
