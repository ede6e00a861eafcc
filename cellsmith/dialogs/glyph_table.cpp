/*
 * Shows the 256 glyphs as a grid and lets the user move a pair of brackets to one of them. The
 * grid is drawn once; after that each key only has Mark clear the old brackets and draw the new
 * ones. The choice is held in a local until Enter writes it to the session, so Esc has nothing to
 * undo.
 */
#include "cellsmith/dialogs/glyph_table.h"

#include <string>

#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

constexpr int kGlyphsPerRow = 16;
constexpr int kWidth = 40;
// The glyphs' 16 rows and the chosen one's number under them.
constexpr int kHeight = 23;
constexpr int kFirstRow = kGlyphTableTop + 4;
constexpr int kFirstColumn = kGlyphTableLeft + 4;

int GlyphRow(int glyph) { return kFirstRow + glyph / kGlyphsPerRow; }
// Each glyph takes two columns, leaving a space for the brackets. Glyph 65 is in row 4, place 1 of
// the grid, so it lands on screen row 10, column 27.
int GlyphColumn(int glyph) { return kFirstColumn + glyph % kGlyphsPerRow * 2; }

void PrintAt(int row, int column, const std::string& text) {
  PlaceTextCursor(row, column);
  PrintText(text);
}

void DrawGlyphs() {
  HidePointer();
  SetTextColour(7, 0);
  for (int glyph = 0; glyph < 256; ++glyph) {
    PrintAt(GlyphRow(glyph), GlyphColumn(glyph), std::string(1, char(glyph)));
  }
  ShowPointer();
}

// Two digits only, so value must be 0 to 255: 65 gives "41".
std::string Hex(int value) {
  const char* digits = "0123456789ABCDEF";
  return std::string{digits[value / 16], digits[value % 16]};
}

// The brackets sit in the spaces either side of the glyph, as the colour
// picker's do.
void Mark(int glyph, bool on) {
  HidePointer();
  SetTextColour(on ? 10 : 7);
  PrintAt(GlyphRow(glyph), GlyphColumn(glyph) - 1, on ? "[" : " ");
  PrintAt(GlyphRow(glyph), GlyphColumn(glyph) + 1, on ? "]" : " ");
  if (on) {
    SetTextColour(2);
    std::string number = std::to_string(glyph);
    // Padding to three places keeps the line the same length, so a shorter number leaves no digits
    // of a longer one behind.
    number.insert(0, 3 - number.size(), ' ');
    PrintAt(kFirstRow + kGlyphsPerRow, kFirstColumn,
            "Character " + number + " (" + Hex(glyph) + "h)");
  }
  ShowPointer();
}

// Row and column wrap separately: from glyph 0, Up gives 240 in the same column and Left gives 15
// in the same row.
int Moved(int glyph, const Key& key) {
  int row = glyph / kGlyphsPerRow;
  int column = glyph % kGlyphsPerRow;
  if (key == kUpKey) row = (row + kGlyphsPerRow - 1) % kGlyphsPerRow;
  if (key == kDownKey) row = (row + 1) % kGlyphsPerRow;
  if (key == kLeftKey) column = (column + kGlyphsPerRow - 1) % kGlyphsPerRow;
  if (key == kRightKey) column = (column + 1) % kGlyphsPerRow;
  return row * kGlyphsPerRow + column;
}

}  // namespace

void GlyphTable(const Document& document, EditSession& session) {
  DrawDialogFrame(kGlyphTableLeft, kGlyphTableTop, "Brush glyph:", "G", kWidth, kHeight);
  DrawGlyphs();
  int glyph = session.draw.brushCharacter;
  for (;;) {
    Mark(glyph, true);
    Key key = WaitForKey();
    if (key == kEscKey) break;
    if (key == kEnterKey) {
      session.draw.brushCharacter = uint8_t(glyph);
      break;
    }
    // The old brackets must go before the new ones are drawn, as neighbours share a column: the
    // right bracket of glyph 0 stands where the left one of glyph 1 does.
    Mark(glyph, false);
    glyph = Moved(glyph, key);
  }
  RepaintViewport(document, session);
}

}  // namespace cellsmith
