#pragma once
#include <string>

#include "cellsmith/app/key_map.h"
#include "cellsmith/art/canvas_resize.h"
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
// installed backend with its keys, with startFile (the command line's FILE)
// loaded first when it is not empty, on a blank canvas of startSize when it
// is given; returns the program's exit code. The key file's problems show
// on the status line at start.
int RunEditor(const std::string& startFile = "", const KeyMap& keys = DefaultKeyMap(),
              CanvasSize startSize = {});

}  // namespace cellsmith
