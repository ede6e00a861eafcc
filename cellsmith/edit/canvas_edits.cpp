/*
 * Changes cells in place by shifting runs of bytes within the canvas and then blanking or
 * overwriting what the shift left behind. Lines and columns must already lie on the canvas, as
 * nothing here clips them. Colours come from the session through CurrentAttribute, and
 * PickUpColour goes the other way, from a cell into the session.
 */
#include "cellsmith/edit/canvas_edits.h"

#include <cstring>

#include "cellsmith/art/layer_ops.h"
#include "cellsmith/formats/artwork_sauce.h"

namespace cellsmith {

// Both ends are included, and a first beyond last clears nothing. A blank here is character 0 with
// attribute 7, while the sideways shifts leave spaces.
void ClearLines(Canvas& canvas, int16_t first, int16_t last) {
  for (int line = first; line <= last; ++line) {
    uint8_t* cell = CanvasLine(canvas, line);
    for (int c = 0; c < canvas.columns; ++c, cell += 2) {
      cell[0] = 0;
      cell[1] = 7;
    }
  }
}

void NewCanvas(Document& document) {
  DropLayers(document);
  document.canvas = BlankCanvas();
  document.fileName.clear();
  ClearSauce(document);
  document.filePath.clear();
  document.font.clear();
  document.fontHeight = 0;
  document.palette.clear();
}

void InsertLine(Canvas& canvas, int16_t line) {
  // The source and target overlap, which memmove allows and memcpy does not. With a last line of
  // 99, inserting at 97 moves two lines, 97 and 98, and the old 99 is overwritten.
  std::memmove(CanvasLine(canvas, line + 1), CanvasLine(canvas, line),
               size_t(canvas.LastLine() - line) * size_t(canvas.LineBytes()));
  ClearLines(canvas, line, line);
}

void DeleteLine(Canvas& canvas, int16_t line) {
  int16_t lastLine = int16_t(canvas.LastLine());
  if (line < lastLine) {
    std::memmove(CanvasLine(canvas, line), CanvasLine(canvas, line + 1),
                 size_t(lastLine - line) * size_t(canvas.LineBytes()));
  }
  ClearLines(canvas, lastLine, lastLine);
}

void DeleteCharacter(Document& document, const EditSession& session, int16_t column, int16_t line) {
  Canvas& canvas = document.canvas;
  int16_t lastColumn = int16_t(canvas.LastColumn());
  if (column < lastColumn) {
    std::memmove(CanvasCell(canvas, column, line), CanvasCell(canvas, column + 1, line),
                 size_t(lastColumn - column) * 2);
  }
  // PutCharacter takes the column by reference but does not advance it from the last column, so
  // lastColumn still names the same cell in the call below, which may make the new space
  // transparent.
  PutCharacter(document, session, lastColumn, line, " ");
  ClearOnUpperLayer(document, lastColumn, line, lastColumn, line);
}

// The cell at the column keeps its old contents, so it stands there twice until the caller writes
// over it; the line's last cell is lost. On the last column nothing moves.
void OpenInsertGap(Canvas& canvas, int16_t column, int16_t line) {
  int lastColumn = canvas.LastColumn();
  if (column < lastColumn) {
    std::memmove(CanvasCell(canvas, column + 1, line), CanvasCell(canvas, column, line),
                 size_t(lastColumn - column) * 2);
  }
}

void ShiftCanvasLeft(Canvas& canvas) {
  int lastColumn = canvas.LastColumn();
  for (int line = 0; line < canvas.lines; ++line) {
    std::memmove(CanvasCell(canvas, 0, line), CanvasCell(canvas, 1, line), size_t(lastColumn) * 2);
    uint8_t* last = CanvasCell(canvas, lastColumn, line);
    last[0] = ' ';
    last[1] = 7;
  }
}

void ShiftCanvasRight(Canvas& canvas) {
  int lastColumn = canvas.LastColumn();
  for (int line = 0; line < canvas.lines; ++line) {
    std::memmove(CanvasCell(canvas, 1, line), CanvasCell(canvas, 0, line), size_t(lastColumn) * 2);
    uint8_t* first = CanvasCell(canvas, 0, line);
    first[0] = ' ';
    first[1] = 7;
  }
}

// Uses only the first byte of the text. At the last column the cursor stays put, so the next
// character replaces this one instead of wrapping.
void PutCharacter(Document& document, const EditSession& session, int16_t& column, int16_t line,
                  const std::string& text) {
  uint8_t* cell = CanvasCell(document.canvas, column, line);
  cell[0] = uint8_t(text[0]);
  cell[1] = CurrentAttribute(session);
  if (column < document.canvas.LastColumn()) ++column;
}

void ClearOnUpperLayer(Document& document, int left, int top, int right, int bottom) {
  if (!BlanksAreClear(document)) return;
  for (int line = top; line <= bottom; ++line) {
    for (int column = left; column <= right; ++column) {
      uint8_t* cell = CanvasCell(document.canvas, column, line);
      cell[0] = kClearCharacter;
      cell[1] = kClearAttribute;
    }
  }
}

// Splits the attribute into the session's parts: 0x9E gives blink 128, bright 8, foreground 6 and
// background 1. Blink and bright keep their bit values rather than becoming 1.
void PickUpColour(const Document& document, EditSession& session, int16_t column, int16_t line) {
  uint8_t a = CanvasCell(document.canvas, column, line)[1];
  session.blink = int16_t(a & 128);
  session.bright = int16_t(a & 8);
  session.foreground = int16_t(a & 7);
  session.background = int16_t((a & 112) / 16);
}

}  // namespace cellsmith
