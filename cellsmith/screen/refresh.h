#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/editor.h"

namespace cellsmith {

// What is drawn over the canvas after every command: the block being marked
// (its cells in inverted colours) or the shape begun, the status line's
// value fields and the text cursor on the editing position, as after every
// key and mouse action.
void RefreshAfterCommand(const Document& document, const EditSession& session);
// Only the block or the shape: canvas rows drawn again lose them.
void DrawCanvasOverlays(const Document& document, const EditSession& session);

// The status line's document field ("2/3") while more than one is open.
void ShowDocumentNumber(const Workspace& workspace);

}  // namespace cellsmith
