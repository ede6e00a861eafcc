#include "cellsmith/screen/screen_fit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/screen/dialog_cover.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/refresh.h"
#include "cellsmith/screen/status_line.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/text_screen.h"

namespace cellsmith {

bool TakeDisplaySize() {
  int columns = 0;
  int rows = 0;
  platform::DisplaySize(columns, rows);
  // A dialog drawn for 25 rows keeps them while it is open, the pass going
  // on beneath it included; the terminal pans.
  if (DialogsOpen()) rows = std::max(rows, platform::kScreenRows);
  return platform::SetScreenSize(columns, rows);
}

void TakeDialogScreen() {
  if (platform::ScreenRows() >= platform::kScreenRows) return;
  std::vector<uint8_t> shown(platform::ScreenMemory(),
                             platform::ScreenMemory() + platform::ScreenBytes());
  platform::SetScreenSize(platform::ScreenColumns(), platform::kScreenRows);
  std::memcpy(platform::ScreenMemory(), shown.data(), shown.size());
}

int DialogRowsShown() {
  int columns = 0;
  int rows = 0;
  platform::DisplaySize(columns, rows);
  return std::clamp(rows, platform::kLeastScreenRows, platform::kScreenRows);
}

bool FitScreenToDisplay(Workspace& workspace) {
  if (!TakeDisplaySize()) return false;
  Document& document = DocumentInHand(workspace);
  EditSession& session = workspace.session;
  Viewport& view = session.viewport;
  // Unlike the status line's switch, a new size moves the view, never the
  // cursor: the line being drawn on stays where the artist is looking.
  view.lastRow = ViewLastRow(session.statusLine);
  view.topLine = TopLineShowing(document.canvas, view.lastRow, session.cursor.line, view.topLine);
  view.cursorRow = int16_t(session.cursor.line - view.topLine);
  FollowCursorAcross(document, session);
  SetPointerRowRange(0, int16_t(view.lastRow * 8 + 7));
  MarkViewMoved(session.damage);
  MarkStatusFrame(session.damage);
  return true;
}

}  // namespace cellsmith
