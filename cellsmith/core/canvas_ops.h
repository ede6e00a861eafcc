#pragma once
#include <cstdint>
#include <string>

namespace cellsmith {

// Canvas only; callers redraw.
void ClearLines(int16_t first, int16_t last);
void NewCanvas(std::string& fileName);

// Screen copies of canvas lines (one block copy each, pointer hidden).
void RedrawViewport(int16_t topLine, int16_t lastRow);
void RedrawFromRow(int16_t line, int16_t row);
// Cells column..79 of a canvas line onto the same cells of screen row row.
void RedrawLineTail(int16_t column, int16_t line, int16_t row);

void InsertLine(int16_t line, int16_t row);
void DeleteLine(int16_t line, int16_t row);
void DeleteCharacter(int16_t column, int16_t line, int16_t row);
void OpenInsertGap(int16_t column, int16_t line);
void ShiftCanvasLeft();
void ShiftCanvasRight();
void PutCharacter(int16_t& column, int16_t row, int16_t line, const std::string& text);
void PickUpColour(int16_t column, int16_t line);

// Straight into screen memory with one attribute, wrapping at column 79;
// 0-based position, advanced past the text.
void WriteTextAt(const std::string& text, int16_t& row, int16_t& column, int16_t foreground,
                 int16_t background);

// Brings lastRow, topLine, cursorRow and cursor.line back within the
// invariants after the status line was switched; newLastRow is 21 or 24.
// Also limits the pointer to the new viewport's rows.
void ResizeViewport(int16_t newLastRow);

}  // namespace cellsmith
