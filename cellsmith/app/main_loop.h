#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/editor.h"

namespace cellsmith {

// Start-up: one blank document, the session's fixed defaults, the text
// screen, the viewport, the status line, the text cursor and the pointer.
void StartEditor(Workspace& workspace);

// The temporary exit to the command interpreter; the screen is given back as
// it was. A shell that cannot start is reported in an error box.
void RunShell(const Document& document, const EditSession& session);

// Runs the editor from start-up to the Exit prompt's "exit" answer on the
// installed backend, with startFile (the command line's FILE) loaded first
// when it is not empty; returns the program's exit code.
int RunEditor(const std::string& startFile = "");

}  // namespace cellsmith
