#pragma once
#include <string>
#include <vector>

namespace cellsmith::testing {

// TheDraw font files built from bytes, as the published layout gives them.
inline const std::string kTdfHead = "\x13TheDraw FONTS file\x1A";
constexpr size_t kTdfRecordBytes = 213;

struct TdfGlyphBytes {
  char character;
  std::string bytes;  // width, height, the cells, the closing 0
};

std::string Le16(size_t n);

// A font record: mark, name, type, spacing, block size, offsets, block.
std::string TdfRecord(const std::string& name, int type, int spacing,
                      const std::vector<TdfGlyphBytes>& glyphs);

// Colour: A is two rows of two cells, B one cell; a letter apart.
extern const std::vector<TdfGlyphBytes> kColourGlyphs;
// Block: A three wide, its second row shorter than the glyph; no a.
extern const std::vector<TdfGlyphBytes> kBlockGlyphs;
// Outline: a box whose inside is filled.
extern const std::vector<TdfGlyphBytes> kOutlineGlyphs;

// One colour font, "COLOURS", spacing 1.
std::string ColourTdfFile();

}  // namespace cellsmith::testing
