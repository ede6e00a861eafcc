#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// A file's art placed at the cursor as Alt+P places the clipboard, colours
// kept and cut at the canvas's edges; the clipboard stays as it was. The
// file is read as a load reads it (ReadArtFile), but into a document of its
// own: the document in hand takes only the cells, not the file's name,
// SAUCE record, font or palette. Returns "" once the art is placed, or what
// to tell the user (why the file could not be read, or that it holds no
// art), the canvas then as it was. The caller makes the change one undo
// step.
std::string InsertFile(Document& document, const EditSession& session, const std::string& folder,
                       const std::string& name);

}  // namespace cellsmith
