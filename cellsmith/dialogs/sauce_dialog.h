#pragma once

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// The metadata dialog (Alt+T): title, author and group of the art, each in a
// field of its record's width. Enter in all three keeps them (and marks the
// canvas as carrying a record once any is set); Esc in any leaves all as
// they were. Repaints the viewport.
void SauceDialog(Document& document, const EditSession& session);

}  // namespace cellsmith
