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
  // Only the changed cells that are in view.
  int first = std::max(shown.firstLine, int(view.topLine));
  int last = std::min(shown.lastLine, view.topLine + view.lastRow);
  for (int line = first; line <= last; ++line) {
    RedrawLineSpan(document.canvas, int16_t(shown.firstColumn), int16_t(shown.lastColumn),
                   int16_t(line), int16_t(line - view.topLine), view.leftColumn);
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
