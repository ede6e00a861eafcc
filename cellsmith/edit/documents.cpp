/*
 * Keeps the open documents and their places in two lists matched index for index, while a single
 * session serves whichever document is in hand. Opening or switching first stores the session's
 * place for the document being left, then loads the other's through TakePlace. Dropping stores
 * nothing, as that place goes with its document, and refills an emptied list so that the current
 * index stays valid.
 */
#include "cellsmith/edit/documents.h"

#include <algorithm>
#include <memory>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/kept_work.h"
#include "cellsmith/edit/view_moves.h"

namespace cellsmith {
namespace {

Document& InHand(Workspace& workspace) { return DocumentInHand(workspace); }

}  // namespace

DocumentPlace PlaceOf(const EditSession& session) {
  const Viewport& view = session.viewport;
  return DocumentPlace{session.cursor, view.topLine, view.cursorRow, view.leftColumn};
}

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
  // A stroke still counted as under way would carry on in this document and be recorded in its
  // history.
  session.draw.strokeButtons = 0;
}

bool OpenNewDocument(Workspace& workspace) {
  if (workspace.documents.size() >= kMostDocuments) return false;
  workspace.places[workspace.current] = PlaceOf(workspace.session);
  workspace.documents.push_back(std::make_unique<Document>());
  workspace.places.push_back(DocumentPlace{});
  workspace.current = workspace.documents.size() - 1;
  ResetDocument(InHand(workspace));
  TakePlace(InHand(workspace), workspace.session, DocumentPlace{});
  return true;
}

void DropDocument(Workspace& workspace) {
  size_t index = workspace.current;
  workspace.documents.erase(workspace.documents.begin() + std::ptrdiff_t(index));
  workspace.places.erase(workspace.places.begin() + std::ptrdiff_t(index));
  if (workspace.documents.empty()) {
    workspace.documents.push_back(std::make_unique<Document>());
    workspace.places.push_back(DocumentPlace{});
  }
  // Dropping index 2 brings 1 in hand; dropping index 0 stays at 0, now the document that followed
  // or the blank one.
  workspace.current = std::min(index > 0 ? index - 1 : 0, workspace.documents.size() - 1);
  TakePlace(InHand(workspace), workspace.session, workspace.places[workspace.current]);
}

int UnsavedDocuments(const Workspace& workspace) {
  int count = 0;
  for (const auto& document : workspace.documents) count += WorkWouldBeLost(*document) ? 1 : 0;
  return count;
}

std::string UnsavedNote(const Workspace& workspace) {
  int unsaved = UnsavedDocuments(workspace);
  if (unsaved == 0) return "";
  if (workspace.documents.size() == 1) return "The art has unsaved changes.";
  if (unsaved == 1) return "1 document has unsaved changes.";
  return std::to_string(unsaved) + " documents have unsaved changes.";
}

bool SwitchToDocument(Workspace& workspace, size_t index) {
  // Refusing the current index also keeps a shape or stroke begun there, which TakePlace would
  // end.
  if (index >= workspace.documents.size() || index == workspace.current) return false;
  workspace.places[workspace.current] = PlaceOf(workspace.session);
  workspace.current = index;
  TakePlace(InHand(workspace), workspace.session, workspace.places[index]);
  return true;
}

}  // namespace cellsmith
