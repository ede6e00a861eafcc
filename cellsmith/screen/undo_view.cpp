/*
 * Takes a step from the document's undo history, moves the session's cursor to its place and marks
 * what has to be painted; nothing is drawn here.
 */
#include "cellsmith/screen/undo_view.h"

#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/view_moves.h"

namespace cellsmith {
namespace {

bool Show(const Document& document, EditSession& session, const StepShown& shown) {
  if (!shown.taken) return false;
  bool moved = GoToPlace(document, session, shown.place);
  // Called even when moved is already true, since the sideways follow is needed either way.
  if (FollowCursorAcross(document, session)) moved = true;
  if (moved || shown.resized) {
    MarkViewMoved(session.damage);
    return true;
  }
  // Enough only while the view stands still.
  MarkSpan(session.damage, shown.firstLine, shown.lastLine, shown.firstColumn, shown.lastColumn);
  return true;
}

}  // namespace

bool UndoChange(Document& document, EditSession& session) {
  return Show(document, session, TakeUndoStep(document));
}

bool RedoChange(Document& document, EditSession& session) {
  return Show(document, session, TakeRedoStep(document));
}

}  // namespace cellsmith
