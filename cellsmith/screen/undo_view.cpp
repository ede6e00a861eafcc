#include "cellsmith/screen/undo_view.h"

#include <algorithm>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/view_moves.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

bool Show(const Document& document, EditSession& session, const StepShown& shown) {
  if (!shown.taken) return false;
  bool moved = GoToPlace(document, session, shown.place);
  if (FollowCursorAcross(document, session)) moved = true;
  const Viewport& view = session.viewport;
  if (moved || shown.resized) {
    RepaintViewport(document, session);
    return true;
  }
  // Only the changed lines that are in view.
  int first = std::max(shown.firstLine, int(view.topLine));
  int last = std::min(shown.lastLine, view.topLine + view.lastRow);
  if (first <= last) {
    RedrawFromRow(document.canvas, int16_t(first), int16_t(first - view.topLine),
                  int16_t(last - view.topLine), view.leftColumn);
  }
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
