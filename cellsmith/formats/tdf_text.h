#pragma once
#include <cstdint>
#include <string_view>

#include "cellsmith/art/canvas.h"
#include "cellsmith/formats/tdf_font.h"

namespace cellsmith {

// Outline fonts draw their lines with letters 'A' to 'R'; a style gives the
// CP437 character of each. 0 single lines, 1 double lines, 2 double
// horizontals on single verticals, 3 single horizontals on double
// verticals, 4 solid blocks.
constexpr int kTdfOutlineStyles = 5;

// The character an outline font's byte draws in a style (0 for a style out
// of range): its line piece for 'A' to 'R', a space for any other byte.
uint8_t TdfOutlineCharacter(int style, uint8_t code);

// How block and outline fonts are drawn; colour fonts bring their own
// attributes.
struct TdfLook {
  TextAttribute attribute = 7;
  int outlineStyle = 0;
};

// The character whose glyph draws c: c itself, or for a lower-case letter
// the font lacks its capital (many fonts have capitals only); 0 for none.
uint8_t TdfDrawnCharacter(const TdfFont& font, uint8_t c);

// A space has no glyph: it advances as a letter as wide as the font's 'a'
// (the glyph drawn for it), or 4 columns in a font with neither 'a' nor
// 'A', then the font's spacing.
int TdfSpaceWidth(const TdfFont& font);

// The columns and lines the text takes drawn from column 0: to the right
// of its rightmost glyph (leading spaces count, trailing ones do not), as
// tall as its tallest; each letter advances by its width and the font's
// spacing, and characters the font cannot draw take no room.
struct TdfTextSize {
  int columns = 0;
  int lines = 0;
};
TdfTextSize MeasureTdfText(const TdfFont& font, std::string_view text);

// Draws the text with its top left at (column, line); cells that fall off
// the canvas are dropped. Every cell a glyph's rows hold is drawn, spaces
// too; the rest of the canvas stays as it was. Returns the column where a
// following letter would go.
int DrawTdfText(Canvas& canvas, const TdfFont& font, std::string_view text, int column, int line,
                const TdfLook& look);

}  // namespace cellsmith
