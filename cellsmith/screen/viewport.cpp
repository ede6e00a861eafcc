/*
 * Copies canvas cells into text screen memory, two bytes a cell, and brings the viewport back in
 * range after its height changes. The redraw functions turn canvas positions into screen cells and
 * hide the pointer while they copy. WriteTextAt leaves the pointer alone, so callers hide it where
 * that matters.
 */
#include "cellsmith/screen/viewport.h"

#include <algorithm>
#include <cstring>

#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/shown_lines.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

uint8_t* ScreenCell(int row, int column) {
  return platform::ScreenMemory() + row * platform::ScreenRowBytes() + column * 2;
}

void BlankScreenCells(uint8_t* at, int cells) {
  for (int i = 0; i < cells; ++i) {
    at[i * 2] = 0;
    at[i * 2 + 1] = 7;
  }
}

// Screen rows first..last from canvas line line on: a canvas as wide as the
// screen is one block copy; any other shows what it has of each row.
void CopyRows(const Canvas& canvas, int line, int first, int last, int left) {
  if (last < first) return;
  int rows = last - first + 1;
  int present = std::clamp(canvas.lines - line, 0, rows);
  int screenColumns = platform::ScreenColumns();
  // Only with equal widths and no sideways scroll do canvas lines follow each other in memory just
  // as screen rows do.
  if (canvas.columns == screenColumns && left == 0) {
    std::memcpy(ScreenCell(first, 0), CanvasLine(canvas, line),
                size_t(present) * size_t(platform::ScreenRowBytes()));
  } else {
    int shown = std::clamp(canvas.columns - left, 0, screenColumns);
    for (int r = 0; r < present; ++r) {
      std::memcpy(ScreenCell(first + r, 0), CanvasCell(canvas, left, line + r), size_t(shown) * 2);
      BlankScreenCells(ScreenCell(first + r, shown), screenColumns - shown);
    }
  }
  for (int r = present; r < rows; ++r) BlankScreenCells(ScreenCell(first + r, 0), screenColumns);
}

}  // namespace

void RedrawLineSpan(const Canvas& canvas, int16_t first, int16_t last, int16_t line, int16_t row,
                    int16_t leftColumn) {
  // The span is cut to the canvas and the screen, end being one past the last cell. With left
  // column 40, 80 screen columns and a canvas of 160, cells 30 to 130 become 40 to 119.
  int from = std::max(int(first), int(leftColumn));
  int end =
      std::min(last + 1, std::min(int(canvas.columns), leftColumn + platform::ScreenColumns()));
  if (from >= end) return;
  HidePointer();
  std::memcpy(ScreenCell(row, from - leftColumn), CanvasCell(canvas, from, line),
              size_t(end - from) * 2);
  ShowPointer();
}

void RedrawLineTail(const Canvas& canvas, int16_t column, int16_t line, int16_t row,
                    int16_t leftColumn) {
  RedrawLineSpan(canvas, column, int16_t(canvas.LastColumn()), line, row, leftColumn);
}

void RedrawViewport(const Canvas& canvas, int16_t topLine, int16_t lastRow, int16_t leftColumn) {
  HidePointer();
  CopyRows(canvas, topLine, 0, lastRow, leftColumn);
  ShowPointer();
}

void RedrawFromRow(const Canvas& canvas, int16_t line, int16_t row, int16_t lastRow,
                   int16_t leftColumn) {
  HidePointer();
  CopyRows(canvas, line, row, lastRow, leftColumn);
  ShowPointer();
}

void RepaintViewport(const Document& document, const EditSession& session) {
  const Viewport& view = session.viewport;
  // lastRow is a row number, not a count, so the view's last line is topLine + lastRow.
  const Canvas& shown = ShownLines(document, view.topLine, view.topLine + view.lastRow);
  RedrawViewport(shown, view.topLine, view.lastRow, view.leftColumn);
}

void ShowDocumentLook(const Document& document) {
  // A font counts only when it holds exactly fontHeight bytes for each of 256 characters.
  bool ownFont =
      document.fontHeight >= 1 && document.font.size() == size_t(document.fontHeight) * 256;
  platform::SetTextFont(ownFont ? document.font.data() : nullptr, document.fontHeight);
  platform::SetTextPalette(document.palette.size() == 48 ? document.palette.data() : nullptr);
  // iCE colour uses the attribute's blink bit for bright backgrounds, so blinking is on only
  // without it.
  platform::SetBlinkMode(document.iceColor == 0);
}

void WriteTextAt(const std::string& text, int16_t& row, int16_t& column, int16_t foreground,
                 int16_t background) {
  uint8_t attribute = uint8_t(background * 16 + foreground);
  int screenColumns = platform::ScreenColumns();
  size_t offset = size_t(row) * size_t(platform::ScreenRowBytes()) + size_t(column) * 2;
  // The hidden rows count as screen memory too, so text may run on into them.
  size_t memoryBytes =
      size_t(platform::ScreenRows() + platform::kHiddenRows) * size_t(screenColumns) * 2;
  for (char c : text) {
    // Nothing is written past the end of screen memory.
    if (offset + 1 >= memoryBytes) break;
    platform::ScreenMemory()[offset] = uint8_t(c);
    platform::ScreenMemory()[offset + 1] = attribute;
    offset += 2;
  }
  // On 80 columns, five characters from column 78 end at 83: one row down, column 3.
  int end = column + int(text.size());
  row = int16_t(row + end / screenColumns);
  column = int16_t(end % screenColumns);
}

void ResizeViewport(const Document& document, EditSession& session, int16_t newLastRow) {
  Viewport& view = session.viewport;
  view.lastRow = newLastRow;
  int16_t highestTop = int16_t(std::max(0, document.canvas.LastLine() - newLastRow));
  if (view.topLine > highestTop) {
    session.cursor.line = int16_t(session.cursor.line - (view.topLine - highestTop));
    view.topLine = highestTop;
  }
  // Here the top line stays and the cursor moves up: from row 23 to a last row of 21 it goes two
  // lines back.
  if (view.cursorRow > newLastRow) {
    session.cursor.line = int16_t(session.cursor.line - view.cursorRow + newLastRow);
    view.cursorRow = newLastRow;
  }
  // The lower half of the last row counts too: it holds pixels.
  SetPointerRowRange(0, int16_t(newLastRow * 8 + 7));
}

}  // namespace cellsmith
