#include <algorithm>

#include "cellsmith/app/key_commands.h"
#include "platform/text/text_screen.h"

namespace cellsmith::commands {
namespace {

// A page is the screen's height: 25 lines on the power-on screen.
int16_t PageLines() { return int16_t(platform::ScreenRows()); }

int16_t LastLine(const KeyContext& c) { return int16_t(c.document.canvas.LastLine()); }
int16_t LastColumn(const KeyContext& c) { return int16_t(c.document.canvas.LastColumn()); }

// The view moved: every row in it is drawn at the end of the pass.
void Moved(KeyContext& c) { MarkViewMoved(c.session.damage); }

void StepUp(KeyContext& c) {
  CursorPos& cursor = c.session.cursor;
  Viewport& view = c.session.viewport;
  if (view.cursorRow > 0) {
    --view.cursorRow;
    --cursor.line;
  } else if (cursor.line > 0) {
    --cursor.line;
    --view.topLine;
    Moved(c);
  }
}

// Down and Enter share the step to the next line: on the last row the view
// scrolls instead. Returns false when there is no next line.
bool StepDown(KeyContext& c) {
  CursorPos& cursor = c.session.cursor;
  Viewport& view = c.session.viewport;
  if (cursor.line >= LastLine(c)) return false;
  ++cursor.line;
  if (view.cursorRow != view.lastRow) {
    ++view.cursorRow;
  } else {
    ++view.topLine;
    Moved(c);
  }
  return true;
}

void CanvasTop(KeyContext& c) {
  c.session.viewport.topLine = 0;
  c.session.viewport.cursorRow = 0;
  c.session.cursor.line = 0;
}

// A canvas shorter than the viewport ends on its own last line.
void CanvasEnd(KeyContext& c) {
  Viewport& view = c.session.viewport;
  int16_t lastLine = LastLine(c);
  c.session.cursor.line = lastLine;
  view.topLine = int16_t(std::max(0, lastLine - view.lastRow));
  view.cursorRow = int16_t(lastLine - view.topLine);
}

}  // namespace

Shown CursorUp(KeyContext& c) {
  StepUp(c);
  return Shown::kItself;
}

Shown CursorDown(KeyContext& c) {
  StepDown(c);
  return Shown::kItself;
}

Shown NewLine(KeyContext& c) {
  if (StepDown(c)) c.session.cursor.column = 0;
  return Shown::kItself;
}

Shown CursorLeft(KeyContext& c) {
  if (c.session.cursor.column > 0) --c.session.cursor.column;
  return Shown::kItself;
}

Shown CursorRight(KeyContext& c) {
  if (c.session.cursor.column < LastColumn(c)) ++c.session.cursor.column;
  return Shown::kItself;
}

Shown LineStart(KeyContext& c) {
  c.session.cursor.column = 0;
  return Shown::kItself;
}

Shown LineEnd(KeyContext& c) {
  c.session.cursor.column = LastColumn(c);
  return Shown::kItself;
}

Shown PageUp(KeyContext& c) {
  int16_t page = PageLines();
  Viewport& view = c.session.viewport;
  if (view.topLine > page - 1) {
    c.session.cursor.line = int16_t(c.session.cursor.line - page);
    view.topLine = int16_t(view.topLine - page);
  } else {
    CanvasTop(c);
  }
  Moved(c);
  return Shown::kItself;
}

// The threshold is two pages less one line (49 on 25 rows) whatever lastRow
// is.
Shown PageDown(KeyContext& c) {
  int16_t page = PageLines();
  Viewport& view = c.session.viewport;
  if (view.topLine + 2 * page - 1 > LastLine(c)) {
    CanvasEnd(c);
  } else {
    c.session.cursor.line = int16_t(c.session.cursor.line + page);
    view.topLine = int16_t(view.topLine + page);
  }
  Moved(c);
  return Shown::kItself;
}

// With half-block pixels the canvas's first and last pixel rows: a shape
// begun there starts on its edge. Moves across and by pages keep the half.
Shown GoToTop(KeyContext& c) {
  CanvasTop(c);
  if (c.session.draw.halfBlocks != 0) c.session.draw.pixelHalf = 0;
  Moved(c);
  return Shown::kItself;
}

Shown GoToEnd(KeyContext& c) {
  CanvasEnd(c);
  if (c.session.draw.halfBlocks != 0) c.session.draw.pixelHalf = 1;
  Moved(c);
  return Shown::kItself;
}

// With half-block pixels Up and Down move half a cell: within the cell
// first, then to the next line's nearer half.
Shown PixelUp(KeyContext& c) {
  int16_t& half = c.session.draw.pixelHalf;
  if (half == 1) {
    half = 0;
  } else if (c.session.cursor.line > 0) {
    StepUp(c);
    half = 1;
  }
  return Shown::kItself;
}

Shown PixelDown(KeyContext& c) {
  int16_t& half = c.session.draw.pixelHalf;
  if (half == 0) {
    half = 1;
  } else if (c.session.cursor.line < LastLine(c)) {
    StepDown(c);
    half = 0;
  }
  return Shown::kItself;
}

}  // namespace cellsmith::commands
