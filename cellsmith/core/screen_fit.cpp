#include "cellsmith/core/screen_fit.h"

#include <algorithm>

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/documents.h"
#include "cellsmith/core/main_loop.h"
#include "cellsmith/core/pointer.h"
#include "cellsmith/core/status_line.h"
#include "platform/text/text_screen.h"

namespace cellsmith {

bool FitScreenToDisplay(Workspace& workspace) {
  int columns = 0;
  int rows = 0;
  platform::DisplaySize(columns, rows);
  if (!platform::SetScreenSize(columns, rows)) return false;
  Document& document = DocumentInHand(workspace);
  EditSession& session = workspace.session;
  Viewport& view = session.viewport;
  // Unlike the status line's switch, a new size moves the view, never the
  // cursor: the line being drawn on stays where the artist is looking.
  view.lastRow = ViewLastRow(session.statusLine);
  int line = session.cursor.line;
  int highestTop = std::max(0, document.canvas.LastLine() - view.lastRow);
  int top =
      std::clamp(int(view.topLine), std::max(0, line - view.lastRow), std::min(line, highestTop));
  view.topLine = int16_t(top);
  view.cursorRow = int16_t(line - top);
  FollowCursorAcross(document, session);
  SetPointerRowRange(0, int16_t(view.lastRow * 8 + 7));
  RepaintViewport(document, session);
  DrawStatusFrame(session.statusLine, StatusDigitsFor(document.canvas));
  RefreshAfterCommand(document, session);
  ShowDocumentNumber(workspace);
  return true;
}

}  // namespace cellsmith
