/*
 * Changes the canvas's cells and copies the part in view to screen memory. The canvas is the
 * source: the line and shift edits move its cells first and then redraw from it, while
 * PutCharacter writes one cell to both. The session's viewport decides which lines and columns are
 * in view, and CopyRows blanks the screen beyond the canvas. ClearLines, OpenInsertGap and
 * NewCanvas leave the screen alone, so a redraw has to follow them.
 */
#include "cellsmith/core/canvas_ops.h"

#include <algorithm>
#include <cstring>

#include "cellsmith/core/pointer.h"
#include "cellsmith/formats/artwork_sauce.h"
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
    // A canvas 100 wide scrolled to column 60 on an 80 column screen shows 40 cells, and the other
    // 40 are blanked.
    int shown = std::clamp(canvas.columns - left, 0, screenColumns);
    for (int r = 0; r < present; ++r) {
      std::memcpy(ScreenCell(first + r, 0), CanvasCell(canvas, left, line + r), size_t(shown) * 2);
      BlankScreenCells(ScreenCell(first + r, shown), screenColumns - shown);
    }
  }
  for (int r = present; r < rows; ++r) BlankScreenCells(ScreenCell(first + r, 0), screenColumns);
}

}  // namespace

// Redraws one line from column to the right edge of the view. The start moves up to leftColumn
// when column is scrolled off to the left, and nothing is drawn when the rest lies off the right.
void RedrawLineTail(const Canvas& canvas, int16_t column, int16_t line, int16_t row,
                    int16_t leftColumn) {
  int first = std::max(int(column), int(leftColumn));
  int end = std::min(int(canvas.columns), leftColumn + platform::ScreenColumns());
  if (first >= end) return;
  HidePointer();
  std::memcpy(ScreenCell(row, first - leftColumn), CanvasCell(canvas, first, line),
              size_t(end - first) * 2);
  ShowPointer();
}

// Both ends are included, and a last below first clears nothing. Cleared cells hold character 0,
// not a space.
void ClearLines(Canvas& canvas, int16_t first, int16_t last) {
  for (int line = first; line <= last; ++line) {
    uint8_t* cell = CanvasLine(canvas, line);
    for (int c = 0; c < canvas.columns; ++c, cell += 2) {
      cell[0] = 0;
      cell[1] = 7;
    }
  }
}

// Font height 0 and an empty palette make ShowDocumentLook pass null for both, so nothing of the
// former document's look remains.
void NewCanvas(Document& document) {
  document.canvas = BlankCanvas();
  document.fileName.clear();
  ClearSauce(document);
  document.filePath.clear();
  document.font.clear();
  document.fontHeight = 0;
  document.palette.clear();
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
  RedrawViewport(document.canvas, view.topLine, view.lastRow, view.leftColumn);
}

void ShowDocumentLook(const Document& document) {
  // The size has to match the height exactly, 4096 bytes for height 16; otherwise the document
  // counts as having no font of its own.
  bool ownFont =
      document.fontHeight >= 1 && document.font.size() == size_t(document.fontHeight) * 256;
  platform::SetTextFont(ownFont ? document.font.data() : nullptr, document.fontHeight);
  platform::SetTextPalette(document.palette.size() == 48 ? document.palette.data() : nullptr);
}

// Scrolls sideways just far enough to show the cursor and returns whether the view moved. On an 80
// column screen at left 0, cursor column 85 gives left 6. The old left is clamped first, since the
// canvas may have become narrower.
bool FollowCursorAcross(const Document& document, EditSession& session) {
  Viewport& view = session.viewport;
  int before = view.leftColumn;
  int shown = platform::ScreenColumns();
  int highest = std::max(0, document.canvas.columns - shown);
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

void InsertLine(Document& document, const EditSession& session, int16_t line, int16_t row) {
  Canvas& canvas = document.canvas;
  std::memmove(CanvasLine(canvas, line + 1), CanvasLine(canvas, line),
               size_t(canvas.LastLine() - line) * size_t(canvas.LineBytes()));
  ClearLines(canvas, line, line);
  RedrawFromRow(canvas, line, row, session.viewport.lastRow, session.viewport.leftColumn);
}

void DeleteLine(Document& document, const EditSession& session, int16_t line, int16_t row) {
  Canvas& canvas = document.canvas;
  int16_t lastLine = int16_t(canvas.LastLine());
  if (line < lastLine) {
    std::memmove(CanvasLine(canvas, line), CanvasLine(canvas, line + 1),
                 size_t(lastLine - line) * size_t(canvas.LineBytes()));
  }
  ClearLines(canvas, lastLine, lastLine);
  RedrawFromRow(canvas, line, row, session.viewport.lastRow, session.viewport.leftColumn);
}

void DeleteCharacter(Document& document, const EditSession& session, int16_t column, int16_t line,
                     int16_t row) {
  Canvas& canvas = document.canvas;
  int16_t lastColumn = int16_t(canvas.LastColumn());
  if (column < lastColumn) {
    std::memmove(CanvasCell(canvas, column, line), CanvasCell(canvas, column + 1, line),
                 size_t(lastColumn - column) * 2);
  }
  RedrawLineTail(canvas, column, line, row, session.viewport.leftColumn);
  // The move left the last cell doubled, so a space in the current colours replaces it.
  // PutCharacter does not advance lastColumn, as it is already at the edge.
  PutCharacter(document, session, lastColumn, row, line, " ");
}

// Pushes the rest of the line right and loses its last cell. The cell at column keeps its old
// contents until something is written there.
void OpenInsertGap(Canvas& canvas, int16_t column, int16_t line) {
  int lastColumn = canvas.LastColumn();
  if (column < lastColumn) {
    std::memmove(CanvasCell(canvas, column + 1, line), CanvasCell(canvas, column, line),
                 size_t(lastColumn - column) * 2);
  }
}

// Column 0 is lost on every line, and the freed last column gets grey spaces.
void ShiftCanvasLeft(Document& document, const EditSession& session) {
  Canvas& canvas = document.canvas;
  int lastColumn = canvas.LastColumn();
  for (int line = 0; line < canvas.lines; ++line) {
    std::memmove(CanvasCell(canvas, 0, line), CanvasCell(canvas, 1, line), size_t(lastColumn) * 2);
    uint8_t* last = CanvasCell(canvas, lastColumn, line);
    last[0] = ' ';
    last[1] = 7;
  }
  RepaintViewport(document, session);
}

void ShiftCanvasRight(Document& document, const EditSession& session) {
  Canvas& canvas = document.canvas;
  int lastColumn = canvas.LastColumn();
  for (int line = 0; line < canvas.lines; ++line) {
    std::memmove(CanvasCell(canvas, 1, line), CanvasCell(canvas, 0, line), size_t(lastColumn) * 2);
    uint8_t* first = CanvasCell(canvas, 0, line);
    first[0] = ' ';
    first[1] = 7;
  }
  RepaintViewport(document, session);
}

// Uses only the first character of text. A column scrolled out of view still changes in the
// canvas, just not on the screen. The caller's column moves on by one but stops at the last, so
// further characters overwrite that cell.
void PutCharacter(Document& document, const EditSession& session, int16_t& column, int16_t row,
                  int16_t line, const std::string& text) {
  uint8_t character = uint8_t(text[0]);
  uint8_t attribute = CurrentAttribute(session);
  int16_t screenColumn = ScreenColumnOf(session, column);
  if (screenColumn >= 0 && screenColumn < platform::ScreenColumns()) {
    HidePointer();
    uint8_t* screen = ScreenCell(row, screenColumn);
    screen[0] = character;
    screen[1] = attribute;
    ShowPointer();
  }
  uint8_t* cell = CanvasCell(document.canvas, column, line);
  cell[0] = character;
  cell[1] = attribute;
  if (column < document.canvas.LastColumn()) ++column;
}

// Blink and bright keep their bit values, not 0 or 1: attribute 0x9E gives blink 128, bright 8,
// foreground 6 and background 1.
void PickUpColour(const Document& document, EditSession& session, int16_t column, int16_t line) {
  uint8_t a = CanvasCell(document.canvas, column, line)[1];
  session.blink = int16_t(a & 128);
  session.bright = int16_t(a & 8);
  session.foreground = int16_t(a & 7);
  session.background = int16_t((a & 112) / 16);
}

void WriteTextAt(const std::string& text, int16_t& row, int16_t& column, int16_t foreground,
                 int16_t background) {
  uint8_t attribute = uint8_t(background * 16 + foreground);
  int screenColumns = platform::ScreenColumns();
  size_t offset = size_t(row) * size_t(platform::ScreenRowBytes()) + size_t(column) * 2;
  size_t memoryBytes =
      size_t(platform::ScreenRows() + platform::kHiddenRows) * size_t(screenColumns) * 2;
  for (char c : text) {
    // Nothing is written past the end of screen memory.
    if (offset + 1 >= memoryBytes) break;
    platform::ScreenMemory()[offset] = uint8_t(c);
    platform::ScreenMemory()[offset + 1] = attribute;
    offset += 2;
  }
  // Row and column move on to where the text ends, wrapping at the screen's width: 5 characters
  // from column 78 of 80 end at column 3 of the next row. The whole text counts, even if the loop
  // stopped early.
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
  // In a shorter view the cursor moves up to the new last row, and its line by as many, so that
  // row and line still agree.
  if (view.cursorRow > newLastRow) {
    session.cursor.line = int16_t(session.cursor.line - view.cursorRow + newLastRow);
    view.cursorRow = newLastRow;
  }
  // The lower half of the last row counts too: it holds pixels.
  SetPointerRowRange(0, int16_t(newLastRow * 8 + 7));
}

}  // namespace cellsmith
