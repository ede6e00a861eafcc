#pragma once
#include <string>

#include "cellsmith/core/document.h"
#include "cellsmith/core/edit_session.h"

namespace cellsmith {

// Reads folder + name into the canvas as Enter in the load dialog does: the
// reader the file's magic, SAUCE type or extension selects, on a blank canvas, then NormalizeCells.
// The file is then the document's: its fileName is the base and its filePath the file, so that a
// save proposes exactly this file again. A failed load leaves the canvas and the names as they were
// and returns the errno value; showing it is the caller's part.
int LoadFile(Document& document, const EditSession& session, const std::string& folder,
             const std::string& name);
// The same, with what the user should be told of a loaded file (a font's
// glyphs that cannot be shown) in `notice`, the blank canvas the reader
// starts from `columns` wide (a file that gives its width replaces it).
int LoadFile(Document& document, const EditSession& session, const std::string& folder,
             const std::string& name, std::string& notice, int columns = kCanvasColumns);

// The command line's FILE at start, through LoadFile: loadPath becomes its
// folder. A FILE that does not exist, in a folder that does, names the blank
// canvas so that a save writes it; every other failure is shown in the
// error box over the blank canvas.
void OpenStartFile(Document& document, EditSession& session, const std::string& path);

}  // namespace cellsmith
