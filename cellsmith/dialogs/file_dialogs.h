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

// The load dialog's browser under a title of its own: true with the name of
// the file Enter chose (in session.loadPath), false on Esc. The viewport is
// the caller's to repaint; the browser's key help goes over the document's.
bool ChooseFile(const Document& document, EditSession& session, const std::string& title,
                const std::string& hotKey, std::string& name);

// Insert file (Alt+M): a file chosen in the browser, its art placed at the
// cursor as a pasted block; a file that cannot be placed says why in the
// error box.
void InsertFileDialog(Document& document, EditSession& session);

}  // namespace cellsmith
