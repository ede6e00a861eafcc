#include "cellsmith/edit/canvas_size.h"

#include <algorithm>

#include "cellsmith/art/layer_ops.h"
#include "cellsmith/edit/damage.h"
#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/view_moves.h"

namespace cellsmith {

void SetCanvasSize(Document& document, EditSession& session, int columns, int lines) {
  ResizeCels(document, columns, lines);
  const Canvas& canvas = document.canvas;
  Viewport& view = session.viewport;
  // A shape's first point may now lie outside.
  DropShape(session);
  session.cursor.column = int16_t(std::min(int(session.cursor.column), canvas.LastColumn()));
  session.cursor.line = int16_t(std::min(int(session.cursor.line), canvas.LastLine()));
  view.topLine = TopLineShowing(canvas, view.lastRow, session.cursor.line, view.topLine);
  view.cursorRow = int16_t(session.cursor.line - view.topLine);
  FollowCursorAcross(document, session);
  MarkViewMoved(session.damage);
  // The status line's fields widen with the canvas's size.
  MarkStatusFrame(session.damage);
  MarkRefresh(session.damage);
}

}  // namespace cellsmith
