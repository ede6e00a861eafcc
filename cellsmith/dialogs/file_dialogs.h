#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Save dialog (Alt+S): format, name and extension, then the write; a save
// made says so on the status line.
void SaveDialog(Document& document, EditSession& session);

// Load dialog (Alt+L): the file browser and the load.
void LoadDialog(Document& document, EditSession& session);

}  // namespace cellsmith
