#pragma once
#include <cstdint>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Where the view stands over the canvas: numbers only, nothing is drawn.

// Scrolls the view across so that the cursor's column is on the screen;
// true when it moved (the caller repaints).
bool FollowCursorAcross(const Document& document, EditSession& session);

// The view's top line nearest `top` that has canvas line `line` on the
// screen and no rows past the canvas's end (line is one of its lines).
int16_t TopLineShowing(const Canvas& canvas, int16_t lastRow, int line, int top);

// The screen column of a canvas column in the session's view.
inline int16_t ScreenColumnOf(const EditSession& session, int column) {
  return int16_t(column - session.viewport.leftColumn);
}

// The cursor goes to the place; the viewport moves only when the line is not
// on the screen, and then as close to where it was as the viewport's height
// allows. True when the viewport moved.
bool GoToPlace(const Document& document, EditSession& session, const EditPlace& place);

}  // namespace cellsmith
