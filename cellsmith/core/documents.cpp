#include "cellsmith/core/documents.h"

#include <algorithm>
#include <memory>

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/main_loop.h"
#include "cellsmith/core/status_line.h"
#include "cellsmith/core/undo_history.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/formats/file_dialogs.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

using platform::ExtendedKey;
using platform::ScanCode;

constexpr char kTooManyDocuments[] = "Close a document first";

Document& InHand(Workspace& workspace) { return DocumentInHand(workspace); }

DocumentPlace PlaceOf(const EditSession& session) {
  const Viewport& view = session.viewport;
  return DocumentPlace{session.cursor, view.topLine, view.cursorRow, view.leftColumn};
}

// The place brought within the document's size and the viewport's height
// as it is now (the status line may have been switched since).
void TakePlace(const Document& document, EditSession& session, const DocumentPlace& place) {
  Viewport& view = session.viewport;
  int lastLine = document.canvas.LastLine();
  int line = std::clamp(int(place.cursor.line), 0, lastLine);
  view.topLine = TopLineShowing(document.canvas, view.lastRow, line, place.topLine);
  view.cursorRow = int16_t(line - view.topLine);
  view.leftColumn = place.leftColumn;
  session.cursor =
      CursorPos{int16_t(std::clamp(int(place.cursor.column), 0, document.canvas.LastColumn())),
                int16_t(line)};
  FollowCursorAcross(document, session);
  // A shape's first point was set in the document left behind.
  session.draw.shapeStarted = false;
  session.draw.strokeButtons = 0;
}

// Everything on the screen that belongs to the document in hand.
void ShowInHand(Workspace& workspace) {
  Document& document = InHand(workspace);
  platform::SetBlinkMode(document.iceColor == 0);
  RepaintViewport(document, workspace.session);
  RefreshAfterCommand(document, workspace.session);
}

// A new blank document after the others, in hand; false when there is no
// room for one (the user has been told).
bool OpenNewDocument(Workspace& workspace) {
  if (workspace.documents.size() >= kMostDocuments) {
    ShowErrorBox(InHand(workspace), workspace.session, kTooManyDocuments);
    return false;
  }
  workspace.places[workspace.current] = PlaceOf(workspace.session);
  workspace.documents.push_back(std::make_unique<Document>());
  workspace.places.push_back(DocumentPlace{});
  workspace.current = workspace.documents.size() - 1;
  ResetDocument(InHand(workspace));
  TakePlace(InHand(workspace), workspace.session, DocumentPlace{});
  return true;
}

// The document in hand leaves the workspace; the one before it (or a new
// blank one, when it was the last) comes in hand.
void DropDocument(Workspace& workspace) {
  size_t index = workspace.current;
  workspace.documents.erase(workspace.documents.begin() + std::ptrdiff_t(index));
  workspace.places.erase(workspace.places.begin() + std::ptrdiff_t(index));
  if (workspace.documents.empty()) {
    workspace.documents.push_back(std::make_unique<Document>());
    workspace.places.push_back(DocumentPlace{});
  }
  workspace.current = std::min(index > 0 ? index - 1 : 0, workspace.documents.size() - 1);
  TakePlace(InHand(workspace), workspace.session, workspace.places[workspace.current]);
}

void NewDocument(Workspace& workspace) {
  if (OpenNewDocument(workspace)) ShowInHand(workspace);
}

// Unsaved art is never loaded over: the load goes to a document of its own,
// which goes again when nothing was loaded.
void LoadIntoNewDocument(Workspace& workspace) {
  size_t from = workspace.current;
  if (!OpenNewDocument(workspace)) return;
  Document& document = InHand(workspace);
  LoadDialog(document, workspace.session);
  if (document.filePath.empty()) {
    DropDocument(workspace);
    workspace.current = from;
    TakePlace(InHand(workspace), workspace.session, workspace.places[from]);
  } else {
    // There is nothing before the load in this document to undo.
    ResetHistory(document);
  }
  ShowInHand(workspace);
}

void Close(Workspace& workspace) {
  Document& document = InHand(workspace);
  if (HasUnsavedChanges(document) &&
      !ClosePrompt(document, workspace.session, "The art has unsaved changes.")) {
    return;
  }
  DropDocument(workspace);
  ShowInHand(workspace);
}

void Exit(Workspace& workspace, bool& quit) {
  Document& document = InHand(workspace);
  int answer = ExitPrompt(document, workspace.session, UnsavedNote(workspace));
  if (answer == 0) quit = true;
  if (answer == 2) RunShell(document, workspace.session);
}

}  // namespace

int UnsavedDocuments(const Workspace& workspace) {
  int count = 0;
  for (const auto& document : workspace.documents) count += HasUnsavedChanges(*document) ? 1 : 0;
  return count;
}

std::string UnsavedNote(const Workspace& workspace) {
  int unsaved = UnsavedDocuments(workspace);
  if (unsaved == 0) return "";
  if (workspace.documents.size() == 1) return "The art has unsaved changes.";
  if (unsaved == 1) return "1 document has unsaved changes.";
  return std::to_string(unsaved) + " documents have unsaved changes.";
}

void SwitchToDocument(Workspace& workspace, size_t index) {
  if (index >= workspace.documents.size() || index == workspace.current) return;
  workspace.places[workspace.current] = PlaceOf(workspace.session);
  workspace.current = index;
  TakePlace(InHand(workspace), workspace.session, workspace.places[index]);
  ShowInHand(workspace);
}

bool CarryOutWorkspaceKey(Workspace& workspace, const Key& key, bool& quit) {
  workspace.places.resize(workspace.documents.size());
  if (key == ExtendedKey(ScanCode::AltN)) {
    NewDocument(workspace);
  } else if (key == ExtendedKey(ScanCode::AltL) && HasUnsavedChanges(InHand(workspace))) {
    LoadIntoNewDocument(workspace);
  } else if (key == ExtendedKey(ScanCode::AltW)) {
    Close(workspace);
  } else if (key == ExtendedKey(ScanCode::AltX)) {
    Exit(workspace, quit);
  } else if (key.size() == 2 && key[0] == 0 && uint8_t(key[1]) >= uint8_t(ScanCode::Alt1) &&
             uint8_t(key[1]) <= uint8_t(ScanCode::Alt9)) {
    SwitchToDocument(workspace, size_t(uint8_t(key[1]) - uint8_t(ScanCode::Alt1)));
  } else {
    return false;
  }
  return true;
}

void ShowDocumentNumber(const Workspace& workspace) {
  UpdateDocumentField(workspace.session.statusLine, int(workspace.current) + 1,
                      int(workspace.documents.size()));
}

}  // namespace cellsmith
