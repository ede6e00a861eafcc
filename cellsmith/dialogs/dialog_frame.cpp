/*
 * Paints a dialog's bevelled box, title and key name straight onto the console. The screen is
 * taken and the box's area announced before the first character is drawn. The bevel is built in
 * layers of block and shade characters, and later strokes overwrite cells of earlier ones, so the
 * order of the calls shapes the result.
 */
#include "cellsmith/dialogs/dialog_frame.h"

#include "cellsmith/screen/console.h"
#include "cellsmith/screen/dialog_cover.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/screen_fit.h"

namespace cellsmith {
namespace {

std::string Repeat(int count, int character) {
  // A count below zero would turn into a huge size_t, so it gives an empty string instead.
  return count > 0 ? std::string(size_t(count), char(character)) : std::string();
}

void PrintAt(int row, int column, const std::string& text) {
  PlaceTextCursor(row, column);
  PrintText(text);
}

void CharacterAt(int row, int column, int character) { PrintAt(row, column, Repeat(1, character)); }

void ColumnOf(int column, int firstRow, int lastRow, int character) {
  for (int row = firstRow; row <= lastRow; ++row) CharacterAt(row, column, character);
}

}  // namespace

void DrawDialogFrame(int x, int y, const std::string& title, const std::string& hotKey, int w,
                     int h) {
  TakeDialogScreen();
  CoverWithDialog(x, y, w, h);
  SetTextColour(7, 0);
  HidePointer();
  for (int row = y; row <= y + h - 1; ++row) PrintAt(row, x, Repeat(w, ' '));
  for (int row = y + 1; row <= y + h - 2; ++row) {
    CharacterAt(row, x + 1, 219);
    CharacterAt(row, x + w - 2, 219);
  }
  PlaceTextCursor(y, x + 1, 0);
  SetTextColour(15, 7);
  PrintText(Repeat(w - 2, 223));
  // The shades run upwards on the right edge and downwards on the left: with y = 4 and h = 8, rows
  // 11, 10, 9 and rows 5, 6, 7.
  for (int i = 0; i < 3; ++i) {
    CharacterAt(y + h - 1 - i, x + w - 1, 176 + i);
    CharacterAt(y + 1 + i, x + 2, 176 + i);
  }
  SetTextColour(8, 7);
  PrintAt(y + h - 1, x + 1, Repeat(w - 2, 220));
  for (int i = 0; i < 3; ++i) {
    CharacterAt(y + i, x, 176 + i);
    CharacterAt(y + h - 2 - i, x + w - 3, 176 + i);
  }
  SetTextColour(kKeep, 0);
  ColumnOf(x + w - 3, y + 1, y + h - 5, 219);
  ColumnOf(x, y + 3, y + h - 1, 219);
  SetTextColour(15);
  ColumnOf(x + 2, y + 4, y + h - 2, 219);
  PrintAt(y + h - 2, x + 3, Repeat(w - 6, 220));
  ColumnOf(x + w - 1, y, y + h - 4, 219);
  SetTextColour(8, 7);
  PrintAt(y + 2, x + 2, Repeat(w - 4, 220));
  SetTextColour(2, 0);
  PrintAt(y + 1, x + 4, title);
  // The closing bracket lands on column x + w - 4 whatever the length of hotKey.
  PrintAt(y + 1, x + w - 5 - int(hotKey.size()), "[" + hotKey + "]");
  ShowPointer();
}

}  // namespace cellsmith
