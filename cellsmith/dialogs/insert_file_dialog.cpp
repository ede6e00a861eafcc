/*
 * Joins the file browser to the insertion: a chosen name goes to InsertFile, and a non-empty
 * answer is shown as the error before the viewport is repainted.
 */
#include <string>

#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/edit/insert_file.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {

void InsertFileDialog(Document& document, EditSession& session) {
  std::string name;
  if (ChooseFile(document, session, "Insert File:", "Alt+M", name)) {
    std::string why = InsertFile(document, session, session.loadPath, name);
    if (!why.empty()) ShowErrorBox(document, session, why);
  }
  RepaintViewport(document, session);
}

}  // namespace cellsmith
