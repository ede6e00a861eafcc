#include "cellsmith/app/workspace_keys.h"

#include "cellsmith/app/main_loop.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/edit/documents.h"
#include "cellsmith/screen/refresh.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/scan_codes.h"

namespace cellsmith {
namespace {

using platform::ExtendedKey;
using platform::ScanCode;

constexpr char kTooManyDocuments[] = "Close a document first";

// Everything on the screen that belongs to the document in hand.
void ShowInHand(Workspace& workspace) {
  Document& document = DocumentInHand(workspace);
  ShowDocumentLook(document);
  RepaintViewport(document, workspace.session);
  RefreshAfterCommand(document, workspace.session);
}

// A new blank document after the others, in hand; false when there is no
// room for one, and the user is told.
bool OpenDocument(Workspace& workspace) {
  if (OpenNewDocument(workspace)) return true;
  ShowErrorBox(DocumentInHand(workspace), workspace.session, kTooManyDocuments);
  return false;
}

void NewDocument(Workspace& workspace) {
  if (OpenDocument(workspace)) ShowInHand(workspace);
}

// Unsaved art is never loaded over: the load goes to a document of its own,
// which goes again when nothing was loaded.
void LoadIntoNewDocument(Workspace& workspace) {
  size_t from = workspace.current;
  if (!OpenDocument(workspace)) return;
  Document& document = DocumentInHand(workspace);
  LoadDialog(document, workspace.session);
  if (document.filePath.empty()) {
    DropDocument(workspace);
    workspace.current = from;
    TakePlace(DocumentInHand(workspace), workspace.session, workspace.places[from]);
  } else {
    // There is nothing before the load in this document to undo.
    ResetHistory(document);
  }
  ShowInHand(workspace);
}

void Close(Workspace& workspace) {
  Document& document = DocumentInHand(workspace);
  if (HasUnsavedChanges(document) &&
      !ClosePrompt(document, workspace.session, "The art has unsaved changes.")) {
    return;
  }
  DropDocument(workspace);
  ShowInHand(workspace);
}

void Exit(Workspace& workspace, bool& quit) {
  Document& document = DocumentInHand(workspace);
  int answer = ExitPrompt(document, workspace.session, UnsavedNote(workspace));
  if (answer == 0) quit = true;
  if (answer == 2) RunShell(document, workspace.session);
}

}  // namespace

bool CarryOutWorkspaceKey(Workspace& workspace, const Key& key, bool& quit) {
  workspace.places.resize(workspace.documents.size());
  if (key == ExtendedKey(ScanCode::AltN)) {
    NewDocument(workspace);
  } else if (key == ExtendedKey(ScanCode::AltL) && HasUnsavedChanges(DocumentInHand(workspace))) {
    LoadIntoNewDocument(workspace);
  } else if (key == ExtendedKey(ScanCode::AltW)) {
    Close(workspace);
  } else if (key == ExtendedKey(ScanCode::AltX)) {
    Exit(workspace, quit);
  } else if (key.size() == 2 && key[0] == 0 && uint8_t(key[1]) >= uint8_t(ScanCode::Alt1) &&
             uint8_t(key[1]) <= uint8_t(ScanCode::Alt9)) {
    if (SwitchToDocument(workspace, size_t(uint8_t(key[1]) - uint8_t(ScanCode::Alt1)))) {
      ShowInHand(workspace);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace cellsmith
