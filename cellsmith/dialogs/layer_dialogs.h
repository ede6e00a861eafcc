#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Layers dialog: the layers top first, the one in hand marked, hidden ones
// marked; N a new layer above the one in hand, Del removes it (asking when
// it holds cells; never the last), V shows or hides it, Up and Down choose
// the layer in hand, PgUp and PgDn move it, R renames it; Esc and Enter
// close. Whatever it changes is one undo step of the command that opened
// it.
void LayersDialog(Document& document, EditSession& session);

// Frames dialog: N a new frame after the one chosen (a copy of it), Del
// removes it, Left and Right choose the frame before or after (shown behind
// the box), Enter takes it and closes, Esc closes with the frame in hand
// before; P plays the frames at the frame rate until a key, F sets the rate
// (1-70 a second).
void FramesDialog(Document& document, EditSession& session);

}  // namespace cellsmith
