#include "cellsmith/core/canvas_ops.h"

#include <cstring>

#include "cellsmith/core/editor_state.h"
#include "cellsmith/core/pointer.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

constexpr int kLastColumn = kCanvasColumns - 1;
constexpr int kLastLine = kCanvasLines - 1;

uint8_t* ScreenCell(int row, int column) {
  return platform::ScreenMemory() + row * platform::kRowBytes + column * 2;
}

}  // namespace

void RedrawLineTail(int16_t column, int16_t line, int16_t row) {
  HidePointer();
  std::memcpy(ScreenCell(row, column), CanvasCell(column, line),
              size_t(kCanvasColumns - column) * 2);
  ShowPointer();
}

void ClearLines(int16_t first, int16_t last) {
  static uint8_t blankLine[kLineBytes];
  for (int i = 0; i < kLineBytes; i += 2) {
    blankLine[i] = 0;
    blankLine[i + 1] = 7;
  }
  for (int line = first; line <= last; ++line) std::memcpy(CanvasLine(line), blankLine, kLineBytes);
}

void NewCanvas(std::string& fileName) {
  ClearLines(0, kLastLine);
  fileName.clear();
  ClearSauce();
  editor.filePath.clear();
}

void RedrawViewport(int16_t topLine, int16_t lastRow) {
  HidePointer();
  std::memcpy(platform::ScreenMemory(), CanvasLine(topLine), size_t(lastRow + 1) * kLineBytes);
  ShowPointer();
}

void RedrawFromRow(int16_t line, int16_t row) {
  HidePointer();
  std::memcpy(ScreenCell(row, 0), CanvasLine(line),
              size_t(editor.viewport.lastRow - row + 1) * kLineBytes);
  ShowPointer();
}

void InsertLine(int16_t line, int16_t row) {
  std::memmove(CanvasLine(line + 1), CanvasLine(line), size_t(kLastLine - line) * kLineBytes);
  ClearLines(line, line);
  RedrawFromRow(line, row);
}

void DeleteLine(int16_t line, int16_t row) {
  if (line < kLastLine) {
    std::memmove(CanvasLine(line), CanvasLine(line + 1), size_t(kLastLine - line) * kLineBytes);
  }
  ClearLines(kLastLine, kLastLine);
  RedrawFromRow(line, row);
}

void DeleteCharacter(int16_t column, int16_t line, int16_t row) {
  if (column < kLastColumn) {
    std::memmove(CanvasCell(column, line), CanvasCell(column + 1, line),
                 size_t(kLastColumn - column) * 2);
  }
  RedrawLineTail(column, line, row);
  int16_t lastColumn = kLastColumn;
  PutCharacter(lastColumn, row, line, " ");
}

void OpenInsertGap(int16_t column, int16_t line) {
  if (column < kLastColumn) {
    std::memmove(CanvasCell(column + 1, line), CanvasCell(column, line),
                 size_t(kLastColumn - column) * 2);
  }
}

void ShiftCanvasLeft() {
  for (int line = 0; line <= kLastLine; ++line) {
    std::memmove(CanvasCell(0, line), CanvasCell(1, line), kLastColumn * 2);
    uint8_t* last = CanvasCell(kLastColumn, line);
    last[0] = ' ';
    last[1] = 7;
  }
  RedrawViewport(editor.viewport.topLine, editor.viewport.lastRow);
}

void ShiftCanvasRight() {
  for (int line = 0; line <= kLastLine; ++line) {
    std::memmove(CanvasCell(1, line), CanvasCell(0, line), kLastColumn * 2);
    uint8_t* first = CanvasCell(0, line);
    first[0] = ' ';
    first[1] = 7;
  }
  RedrawViewport(editor.viewport.topLine, editor.viewport.lastRow);
}

void PutCharacter(int16_t& column, int16_t row, int16_t line, const std::string& text) {
  uint8_t character = uint8_t(text[0]);
  uint8_t attribute = CurrentAttribute();
  HidePointer();
  uint8_t* screen = ScreenCell(row, column);
  screen[0] = character;
  screen[1] = attribute;
  ShowPointer();
  uint8_t* cell = CanvasCell(column, line);
  cell[0] = character;
  cell[1] = attribute;
  if (column < kLastColumn) ++column;
}

void PickUpColour(int16_t column, int16_t line) {
  uint8_t a = CanvasCell(column, line)[1];
  editor.blink = int16_t(a & 128);
  editor.bright = int16_t(a & 8);
  editor.foreground = int16_t(a & 7);
  editor.background = int16_t((a & 112) / 16);
}

void WriteTextAt(const std::string& text, int16_t& row, int16_t& column, int16_t foreground,
                 int16_t background) {
  uint8_t attribute = uint8_t(background * 16 + foreground);
  size_t offset = size_t(row) * platform::kRowBytes + size_t(column) * 2;
  for (char c : text) {
    // Nothing is written past the end of screen memory.
    if (offset + 1 >= platform::kScreenMemoryBytes) break;
    platform::ScreenMemory()[offset] = uint8_t(c);
    platform::ScreenMemory()[offset + 1] = attribute;
    offset += 2;
  }
  int end = column + int(text.size());
  row = int16_t(row + end / kCanvasColumns);
  column = int16_t(end % kCanvasColumns);
}

void ResizeViewport(int16_t newLastRow) {
  Viewport& view = editor.viewport;
  view.lastRow = newLastRow;
  int16_t highestTop = int16_t(kLastLine - newLastRow);
  if (view.topLine > highestTop) {
    editor.cursor.line = int16_t(editor.cursor.line - (view.topLine - highestTop));
    view.topLine = highestTop;
  }
  if (view.cursorRow > newLastRow) {
    editor.cursor.line = int16_t(editor.cursor.line - view.cursorRow + newLastRow);
    view.cursorRow = newLastRow;
  }
  SetPointerRowRange(0, int16_t(newLastRow * 8));
}

}  // namespace cellsmith
