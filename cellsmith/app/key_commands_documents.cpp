#include "cellsmith/app/key_commands.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/edit/documents.h"
#include "cellsmith/edit/kept_work.h"
#include "cellsmith/formats/project_steps.h"
#include "cellsmith/screen/viewport.h"

// These keys work on the open documents rather than on the one in hand, so
// they are no undo step of it; each shows the document it leaves in hand.
namespace cellsmith::commands {
namespace {

constexpr char kTooManyDocuments[] = "Close a document first";

// Everything on the screen that belongs to the document in hand: its look
// now, its rows at the end of the pass.
void ShowInHand(Workspace& workspace) {
  ShowDocumentLook(DocumentInHand(workspace));
  MarkViewMoved(workspace.session.damage);
  MarkRefresh(workspace.session.damage);
}

// A new blank document after the others, in hand; false when there is no
// room for one, and the user is told.
bool OpenDocument(Workspace& workspace) {
  if (OpenNewDocument(workspace)) return true;
  ShowErrorBox(DocumentInHand(workspace), workspace.session, kTooManyDocuments);
  return false;
}

Shown SwitchTo(KeyContext& c, size_t index) {
  Workspace& workspace = *c.workspace;
  if (SwitchToDocument(workspace, index)) ShowInHand(workspace);
  return Shown::kItself;
}

}  // namespace

Shown NewDocument(KeyContext& c) {
  if (OpenDocument(*c.workspace)) ShowInHand(*c.workspace);
  return Shown::kItself;
}

// Unsaved art is never loaded over: the load goes to a document of its own,
// which goes again when nothing was loaded. Over saved art Alt+L is the
// canvas's load.
Shown LoadIntoNewDocument(KeyContext& c) {
  Workspace& workspace = *c.workspace;
  if (!WorkWouldBeLost(DocumentInHand(workspace))) return Shown::kPassOn;
  size_t from = workspace.current;
  if (!OpenDocument(workspace)) return Shown::kItself;
  Document& document = DocumentInHand(workspace);
  LoadDialog(document, workspace.session);
  if (document.filePath.empty()) {
    DropDocument(workspace);
    workspace.current = from;
    TakePlace(DocumentInHand(workspace), workspace.session, workspace.places[from]);
  } else {
    // There is nothing before the load in this document to undo (but a
    // project's sessions before).
    if (StepsFile(document).empty()) ResetHistory(document);
  }
  ShowInHand(workspace);
  return Shown::kItself;
}

// Saving first is Alt+S's save dialog; the art stays open unless the save
// left it saved, so a cancelled or failed save loses nothing.
Shown CloseDocument(KeyContext& c) {
  Workspace& workspace = *c.workspace;
  Document& document = DocumentInHand(workspace);
  if (WorkWouldBeLost(document)) {
    CloseAnswer answer = ClosePrompt(document, workspace.session, "The art has unsaved changes.");
    if (answer == CloseAnswer::kCancel) return Shown::kItself;
    if (answer == CloseAnswer::kSave) {
      SaveDialog(document, workspace.session);
      if (WorkWouldBeLost(document)) return Shown::kItself;
    }
  }
  DropDocument(workspace);
  ShowInHand(workspace);
  return Shown::kItself;
}

Shown Exit(KeyContext& c) {
  Workspace& workspace = *c.workspace;
  Document& document = DocumentInHand(workspace);
  int answer = ExitPrompt(document, workspace.session, UnsavedNote(workspace));
  if (answer == 0) c.quit = true;
  if (answer == 2) RunShell(document, workspace.session);
  return Shown::kItself;
}

Shown SwitchTo1(KeyContext& c) { return SwitchTo(c, 0); }
Shown SwitchTo2(KeyContext& c) { return SwitchTo(c, 1); }
Shown SwitchTo3(KeyContext& c) { return SwitchTo(c, 2); }
Shown SwitchTo4(KeyContext& c) { return SwitchTo(c, 3); }
Shown SwitchTo5(KeyContext& c) { return SwitchTo(c, 4); }
Shown SwitchTo6(KeyContext& c) { return SwitchTo(c, 5); }
Shown SwitchTo7(KeyContext& c) { return SwitchTo(c, 6); }
Shown SwitchTo8(KeyContext& c) { return SwitchTo(c, 7); }
Shown SwitchTo9(KeyContext& c) { return SwitchTo(c, 8); }

}  // namespace cellsmith::commands
