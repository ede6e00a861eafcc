#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/formats/art_file.h"

namespace cellsmith {

// Reads folder + name into the document as Enter in the load dialog does
// (see ReadArtFile), as one undo step, whoever asked for it; the document is
// then as saved. A failed load leaves the document as it was and returns the
// errno value; showing it is the caller's part. What the user should be told
// of a loaded file goes to `notice`; the blank canvas the reader starts from
// is `columns` wide; a watcher sees the ANSI reader's load screen.
int LoadFile(Document& document, const EditSession& session, const std::string& folder,
             const std::string& name, std::string& notice, int columns = kCanvasColumns,
             const PlayWatcher* watcher = nullptr);
int LoadFile(Document& document, const EditSession& session, const std::string& folder,
             const std::string& name);

}  // namespace cellsmith
