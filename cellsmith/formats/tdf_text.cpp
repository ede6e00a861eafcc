#include "cellsmith/formats/tdf_text.h"

#include <algorithm>

namespace cellsmith {
namespace {

constexpr uint8_t kFirstOutlineCode = 'A';
constexpr int kOutlineCodes = 18;  // 'A' to 'R'

// The letters stand for: A, B horizontals; C, D verticals; E, G top-left
// and F, H top-right corners; I, K bottom-left and J, L bottom-right
// corners; M a tee facing left, N one facing right. O to R have no
// published meaning: O, P and Q draw the remaining tees and the cross, so
// lines a font joins with them stay joined, and R stays empty.
constexpr uint8_t kOutlineTable[kTdfOutlineStyles][kOutlineCodes] = {
    {0xC4, 0xC4, 0xB3, 0xB3, 0xDA, 0xBF, 0xDA, 0xBF, 0xC0, 0xD9, 0xC0, 0xD9, 0xB4, 0xC3, 0xC2, 0xC1,
     0xC5, 0x20},
    {0xCD, 0xCD, 0xBA, 0xBA, 0xC9, 0xBB, 0xC9, 0xBB, 0xC8, 0xBC, 0xC8, 0xBC, 0xB9, 0xCC, 0xCB, 0xCA,
     0xCE, 0x20},
    {0xCD, 0xCD, 0xB3, 0xB3, 0xD5, 0xB8, 0xD5, 0xB8, 0xD4, 0xBE, 0xD4, 0xBE, 0xB5, 0xC6, 0xD1, 0xCF,
     0xD8, 0x20},
    {0xC4, 0xC4, 0xBA, 0xBA, 0xD6, 0xB7, 0xD6, 0xB7, 0xD3, 0xBD, 0xD3, 0xBD, 0xB6, 0xC7, 0xD2, 0xD0,
     0xD7, 0x20},
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB,
     0xDB, 0x20},
};

constexpr int kSpaceWithoutGlyph = 4;

struct GlyphPlace {
  Canvas& canvas;
  const TdfFont& font;
  const TdfLook& look;
  int column = 0;
  int line = 0;
};

void PlaceGlyphCell(void* context, const TdfCell& cell) {
  GlyphPlace& place = *static_cast<GlyphPlace*>(context);
  int column = place.column + cell.column;
  int line = place.line + cell.row;
  if (column < 0 || column >= place.canvas.columns || line < 0 || line >= place.canvas.lines) {
    return;
  }
  uint8_t* target = CanvasCell(place.canvas, column, line);
  switch (place.font.type) {
    case TdfType::kColour:
      target[0] = cell.character;
      target[1] = cell.attribute;
      break;
    case TdfType::kBlock:
      target[0] = cell.character;
      target[1] = place.look.attribute;
      break;
    case TdfType::kOutline:
      target[0] = TdfOutlineCharacter(place.look.outlineStyle, cell.character);
      target[1] = place.look.attribute;
      break;
  }
}

}  // namespace

uint8_t TdfOutlineCharacter(int style, uint8_t code) {
  if (style < 0 || style >= kTdfOutlineStyles) return 0;
  if (code < kFirstOutlineCode || code >= kFirstOutlineCode + kOutlineCodes) return ' ';
  return kOutlineTable[style][code - kFirstOutlineCode];
}

uint8_t TdfDrawnCharacter(const TdfFont& font, uint8_t c) {
  if (TdfGlyph(font, c) != nullptr) return c;
  if (c >= 'a' && c <= 'z' && TdfGlyph(font, uint8_t(c - 'a' + 'A')) != nullptr) {
    return uint8_t(c - 'a' + 'A');
  }
  return 0;
}

int TdfSpaceWidth(const TdfFont& font) {
  uint8_t a = TdfDrawnCharacter(font, 'a');
  return a == 0 ? kSpaceWithoutGlyph : TdfGlyphWidth(font, a);
}

TdfTextSize MeasureTdfText(const TdfFont& font, std::string_view text) {
  TdfTextSize size;
  int pen = 0;
  for (char c : text) {
    if (c == ' ') {
      pen += TdfSpaceWidth(font) + font.spacing;
      continue;
    }
    uint8_t drawn = TdfDrawnCharacter(font, uint8_t(c));
    if (drawn == 0) continue;
    int width = TdfGlyphWidth(font, drawn);
    size.columns = std::max(size.columns, pen + width);
    size.lines = std::max(size.lines, TdfGlyphHeight(font, drawn));
    pen += width + font.spacing;
  }
  return size;
}

int DrawTdfText(Canvas& canvas, const TdfFont& font, std::string_view text, int column, int line,
                const TdfLook& look) {
  GlyphPlace place{.canvas = canvas, .font = font, .look = look, .column = column, .line = line};
  for (char c : text) {
    if (c == ' ') {
      place.column += TdfSpaceWidth(font) + font.spacing;
      continue;
    }
    uint8_t drawn = TdfDrawnCharacter(font, uint8_t(c));
    if (drawn == 0) continue;
    // The glyphs were checked as the file was read; a damaged one draws as
    // far as it is whole.
    ForEachTdfCell(font, drawn, PlaceGlyphCell, &place);
    place.column += TdfGlyphWidth(font, drawn) + font.spacing;
  }
  return place.column;
}

}  // namespace cellsmith
