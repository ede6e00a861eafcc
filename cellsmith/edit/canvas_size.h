#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// The document's canvas at another size (see ResizeCanvas), the session's
// cursor and view kept inside it and a shape begun dropped; the view is
// marked as moved. The caller makes it an undo step.
void SetCanvasSize(Document& document, EditSession& session, int columns, int lines);

}  // namespace cellsmith
