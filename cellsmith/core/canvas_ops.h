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
void RedrawViewport(const Canvas& canvas, int16_t topLine, int16_t lastRow);
void RedrawFromRow(const Canvas& canvas, int16_t line, int16_t row, int16_t lastRow);
// Cells column..the last of a canvas line onto the same cells of screen row row.
void RedrawLineTail(const Canvas& canvas, int16_t column, int16_t line, int16_t row);
// The session's viewport of the document, as every dialog leaves it.
void RepaintViewport(const Document& document, const EditSession& session);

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

// Brings lastRow, topLine, cursorRow and cursor.line back within the
// invariants after the status line was switched; newLastRow is 21 or 24.
// Also limits the pointer to the new viewport's rows.
void ResizeViewport(const Document& document, EditSession& session, int16_t newLastRow);

}  // namespace cellsmith
