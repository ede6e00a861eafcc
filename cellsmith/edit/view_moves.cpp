/*
 * Adjusts the viewport's numbers to keep the cursor on screen; GoToPlace settles the line but
 * leaves leftColumn alone, so the column needs FollowCursorAcross after it.
 */
#include "cellsmith/edit/view_moves.h"

#include <algorithm>

#include "platform/text/text_screen.h"

namespace cellsmith {

bool FollowCursorAcross(const Document& document, EditSession& session) {
  Viewport& view = session.viewport;
  int before = view.leftColumn;
  int shown = platform::ScreenColumns();
  int highest = std::max(0, document.canvas.columns - shown);
  // Pulls back a view left too far right by a narrower canvas or a wider screen.
  int left = std::clamp(int(view.leftColumn), 0, highest);
  int column = session.cursor.column;
  if (column < left) left = column;
  if (column >= left + shown) left = column - shown + 1;
  view.leftColumn = int16_t(left);
  return left != before;
}

int16_t TopLineShowing(const Canvas& canvas, int16_t lastRow, int line, int top) {
  int highestTop = std::max(0, canvas.LastLine() - lastRow);
  return int16_t(std::clamp(top, std::max(0, line - lastRow), std::min(line, highestTop)));
}

bool GoToPlace(const Document& document, EditSession& session, const EditPlace& place) {
  Viewport& view = session.viewport;
  int lastLine = document.canvas.LastLine();
  CursorPos cursor{int16_t(std::clamp(int(place.cursor.column), 0, document.canvas.LastColumn())),
                   int16_t(std::clamp(int(place.cursor.line), 0, lastLine))};
  int16_t line = cursor.line;
  int16_t topBefore = view.topLine;
  if (line < view.topLine || line > view.topLine + view.lastRow) {
    view.topLine = TopLineShowing(document.canvas, view.lastRow, line, place.topLine);
  }
  // Keeps topLine + cursorRow equal to the cursor's line.
  view.cursorRow = int16_t(line - view.topLine);
  session.cursor = cursor;
  return view.topLine != topBefore;
}

}  // namespace cellsmith
