#pragma once
#include <cstdint>
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/view_moves.h"

namespace cellsmith {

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
// Cells first..last of a canvas line onto the cells of screen row row that
// show them.
void RedrawLineSpan(const Canvas& canvas, int16_t first, int16_t last, int16_t line, int16_t row,
                    int16_t leftColumn);
// The session's viewport of the document, as every dialog leaves it.
void RepaintViewport(const Document& document, const EditSession& session);

// The document's own font and palette on the text screen, the built-in ones
// when it has none (a window draws with them), and its iCE colour as the
// display's blink mode: the one place that sets it.
void ShowDocumentLook(const Document& document);

// Straight into screen memory with one attribute, wrapping at column 79;
// 0-based position, advanced past the text.
void WriteTextAt(const std::string& text, int16_t& row, int16_t& column, int16_t foreground,
                 int16_t background);

// Brings lastRow, topLine, cursorRow and cursor.line back within the
// invariants after the status line was switched; newLastRow is the screen's
// last row above the status line or the screen's last row (21 or 24 on 25).
// Also limits the pointer to the new viewport's rows.
void ResizeViewport(const Document& document, EditSession& session, int16_t newLastRow);

}  // namespace cellsmith
