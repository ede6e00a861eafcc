#pragma once
#include "cellsmith/core/document.h"
#include "cellsmith/core/edit_session.h"
#include "cellsmith/core/editor.h"

namespace cellsmith {

// Start-up: one blank document, the session's fixed defaults, the text
// screen, the viewport, the status line, the text cursor and the pointer.
void StartEditor(Workspace& workspace);

// The status line's value fields and the text cursor on the editing position,
// as after every key and mouse action.
void RefreshAfterCommand(const Document& document, const EditSession& session);

// The temporary exit to the command interpreter; the screen is given back as
// it was. A shell that cannot start is reported in an error box.
void RunShell(const Document& document, const EditSession& session);

}  // namespace cellsmith
