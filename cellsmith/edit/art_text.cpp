/*
 * Draws letters of a TDF font onto the canvas at the cursor and takes them back one at a time,
 * last first. TypeArtLetter records the cells under a letter, the cells as drawn and the cursor
 * before and after it; TakeBackArtLetter trusts a record only while cursor and canvas still match
 * it, then puts the old cells back. The records live in the session, belong to one document at a
 * time and are dropped when a font is chosen. TypeArtLetter does not test for a chosen font
 * itself; ArtTextInHand answers that.
 */
#include "cellsmith/edit/art_text.h"

#include <algorithm>
#include <cstring>

#include "cellsmith/edit/damage.h"
#include "cellsmith/formats/tdf_text.h"

namespace cellsmith {
namespace {

// A box's cells row by row, as far as the canvas reaches.
std::vector<uint8_t> BoxCells(const Canvas& canvas, const ArtLetter& letter) {
  // A cell is two bytes, so a box 6 wide and 4 high gives 48. The box must already lie within the
  // canvas, as nothing is clipped here.
  std::vector<uint8_t> cells;
  cells.reserve(size_t(letter.width) * size_t(letter.height) * 2);
  for (int row = 0; row < letter.height; ++row) {
    const uint8_t* from = CanvasCell(canvas, letter.column, letter.line + row);
    cells.insert(cells.end(), from, from + size_t(letter.width) * 2);
  }
  return cells;
}

bool BoxFits(const Canvas& canvas, const ArtLetter& letter) {
  return letter.column >= 0 && letter.line >= 0 && letter.column + letter.width <= canvas.columns &&
         letter.line + letter.height <= canvas.lines;
}

// Letters typed into another document cannot be taken back in this one.
ArtTextState& LettersOf(const Document& document, EditSession& session) {
  ArtTextState& art = session.draw.artText;
  if (art.document != &document) {
    art.letters.clear();
    art.document = &document;
  }
  return art;
}

}  // namespace

void ChooseArtFont(EditSession& session, const TdfFont& font, const std::string& file) {
  ArtTextState& art = session.draw.artText;
  art.fontChosen = true;
  art.font = font;
  art.fontFile = file;
  art.letters.clear();
}

bool ArtTextInHand(const EditSession& session) {
  return session.draw.tool == DrawTool::kArtText && session.draw.artText.fontChosen;
}

bool TypeArtLetter(Document& document, EditSession& session, const Key& key) {
  if (key.size() != 1 || uint8_t(key[0]) < ' ' || uint8_t(key[0]) > '~') return false;
  ArtTextState& art = LettersOf(document, session);
  const TdfFont& font = art.font;
  Canvas& canvas = document.canvas;
  CursorPos& cursor = session.cursor;
  uint8_t c = uint8_t(key[0]);
  ArtLetter letter;
  letter.column = cursor.column;
  letter.line = cursor.line;
  letter.before = cursor;
  int advance = 0;
  if (c == ' ') {
    advance = TdfSpaceWidth(font) + font.spacing;
  } else {
    uint8_t drawn = TdfDrawnCharacter(font, c);
    if (drawn == 0) {
      session.statusMessage =
          "The font " + font.name + " has no " + std::string(1, char(c)) + ": nothing drawn";
      MarkRefresh(session.damage);
      // The key counts as handled, though the cursor and the recorded letters stay as they were.
      return true;
    }
    advance = TdfGlyphWidth(font, drawn) + font.spacing;
    // The box is clipped at the canvas edge while advance keeps the full glyph width: a glyph 8
    // wide at column 76 of 80 gets a box 4 wide.
    letter.width = std::min(TdfGlyphWidth(font, drawn), canvas.columns - letter.column);
    letter.height = std::min(TdfGlyphHeight(font, drawn), canvas.lines - letter.line);
    // Must be read before DrawTdfText overwrites these cells; the same box is read again
    // afterwards to know the letter as drawn.
    letter.under = BoxCells(canvas, letter);
    TdfLook look{.attribute = CurrentAttribute(session), .outlineStyle = 0};
    DrawTdfText(canvas, font, std::string_view(reinterpret_cast<const char*>(&c), 1), letter.column,
                letter.line, look);
    letter.drawn = BoxCells(canvas, letter);
    if (letter.width > 0 && letter.height > 0) {
      MarkSpan(session.damage, letter.line, letter.line + letter.height - 1, letter.column,
               letter.column + letter.width - 1);
    }
  }
  cursor.column = int16_t(std::min(int(cursor.column) + advance, canvas.LastColumn()));
  letter.after = cursor;
  // At the limit the oldest letter makes room and can no longer be taken back.
  if (art.letters.size() == kMostArtLetters) art.letters.erase(art.letters.begin());
  art.letters.push_back(std::move(letter));
  return true;
}

bool TakeBackArtLetter(Document& document, EditSession& session) {
  ArtTextState& art = LettersOf(document, session);
  CursorPos& cursor = session.cursor;
  // A letter undone, or one the cursor has left, is no longer the last
  // letter where the cursor is: the one before it may be.
  while (!art.letters.empty()) {
    const ArtLetter& letter = art.letters.back();
    // The fit is tested before the cells are compared, since BoxCells may not read a box that
    // reaches past the canvas.
    if (letter.after.column == cursor.column && letter.after.line == cursor.line &&
        BoxFits(document.canvas, letter) && BoxCells(document.canvas, letter) == letter.drawn) {
      break;
    }
    art.letters.pop_back();
  }
  if (art.letters.empty()) return false;
  const ArtLetter& letter = art.letters.back();
  for (int row = 0; row < letter.height; ++row) {
    std::memcpy(CanvasCell(document.canvas, letter.column, letter.line + row),
                letter.under.data() + size_t(row) * size_t(letter.width) * 2,
                size_t(letter.width) * 2);
  }
  if (letter.width > 0 && letter.height > 0) {
    MarkSpan(session.damage, letter.line, letter.line + letter.height - 1, letter.column,
             letter.column + letter.width - 1);
  }
  // The column is enough: typing leaves the line alone, and the match above required the cursor to
  // be on the letter's line.
  cursor.column = letter.before.column;
  art.letters.pop_back();
  return true;
}

}  // namespace cellsmith
