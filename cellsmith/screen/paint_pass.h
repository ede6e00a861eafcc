#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/editor.h"

namespace cellsmith {

// The one paint step at the end of a pass: the canvas rows the session's
// damage marks (all of the view when it moved), then over them the block or
// the shape preview, the status line and the cursor when a command asked,
// then the joint's markers and notice; the damage is cleared. A workspace
// gives the document field too. Returns how many canvas rows it drew.
int PaintPass(const Document& document, EditSession& session, const Workspace* workspace);

}  // namespace cellsmith
