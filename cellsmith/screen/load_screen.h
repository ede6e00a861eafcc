#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// A load the user watches: an ANSI file plays onto the text screen as it is
// read, then the status line's frame is drawn anew over it and the document
// shows in its own look. Otherwise as LoadFile.
int LoadFileOnScreen(Document& document, const EditSession& session, const std::string& folder,
                     const std::string& name, std::string& notice);

}  // namespace cellsmith
