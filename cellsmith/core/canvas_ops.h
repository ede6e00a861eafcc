#pragma once
#include <cstdint>
#include <string>

#include "cellsmith/core/document.h"
#include "cellsmith/core/edit_session.h"

namespace cellsmith {

// Canvas only; callers redraw.
void ClearLines(Canvas& canvas, int16_t first, int16_t last);
// File menu "New": a blank canvas of the new size, no name, no metadata, no
// font or palette of a file's own.
void NewCanvas(Document& document);

// Screen copies of canvas lines (one block copy each, pointer hidden). Rows
// and columns of the viewport that the canvas does not reach are blank.
// Screen column 0 shows canvas column leftColumn.
void RedrawViewport(const Canvas& canvas, int16_t topLine, int16_t lastRow, int16_t leftColumn = 0);
void RedrawFromRow(const Canvas& canvas, int16_t line, int16_t row, int16_t lastRow,
                   int16_t leftColumn = 0);
// Cells column..the last of a canvas line onto the cells of screen row row
// that show them.
void RedrawLineTail(const Canvas& canvas, int16_t column, int16_t line, int16_t row,
                    int16_t leftColumn = 0);
// The session's viewport of the document, as every dialog leaves it.
void RepaintViewport(const Document& document, const EditSession& session);

// The document's own font and palette on the text screen, the built-in ones
// when it has none (a window draws with them).
void ShowDocumentLook(const Document& document);

void InsertLine(Document& document, const EditSession& session, int16_t line, int16_t row);
void DeleteLine(Document& document, const EditSession& session, int16_t line, int16_t row);
void DeleteCharacter(Document& document, const EditSession& session, int16_t column, int16_t line,
                     int16_t row);
void OpenInsertGap(Canvas& canvas, int16_t column, int16_t line);
void ShiftCanvasLeft(Document& document, const EditSession& session);
void ShiftCanvasRight(Document& document, const EditSession& session);
// In the session's current colour, on the canvas and on the screen.
void PutCharacter(Document& document, const EditSession& session, int16_t& column, int16_t row,
                  int16_t line, const std::string& text);
void PickUpColour(const Document& document, EditSession& session, int16_t column, int16_t line);

// Straight into screen memory with one attribute, wrapping at column 79;
// 0-based position, advanced past the text.
void WriteTextAt(const std::string& text, int16_t& row, int16_t& column, int16_t foreground,
                 int16_t background);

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

// Brings lastRow, topLine, cursorRow and cursor.line back within the
// invariants after the status line was switched; newLastRow is the screen's
// last row above the status line or the screen's last row (21 or 24 on 25).
// Also limits the pointer to the new viewport's rows.
void ResizeViewport(const Document& document, EditSession& session, int16_t newLastRow);

}  // namespace cellsmith
