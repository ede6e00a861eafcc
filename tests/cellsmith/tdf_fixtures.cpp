/*
 * Builds TheDraw font files byte by byte for the tests. TdfRecord packs the glyphs into one block
 * and notes where each begins, so the offsets and the block size follow from the glyph lists below
 * and need no upkeep.
 */
#include "tests/cellsmith/tdf_fixtures.h"

#include "cellsmith/formats/tdf_font.h"

namespace cellsmith::testing {

std::string Le16(size_t n) { return {char(n & 0xFF), char(n >> 8)}; }

std::string TdfRecord(const std::string& name, int type, int spacing,
                      const std::vector<TdfGlyphBytes>& glyphs) {
  std::string block;
  std::string offsets;
  for (int i = 0; i < kTdfGlyphs; ++i) {
    // 0xFFFF stays as the offset of a character the list does not hold.
    size_t at = 0xFFFF;
    for (const TdfGlyphBytes& glyph : glyphs) {
      if (glyph.character == char('!' + i)) {
        at = block.size();
        block += glyph.bytes;
      }
    }
    offsets += Le16(at);
  }
  std::string record = "\x55\xAA";
  record += std::string("\0\xFF", 2);
  record += char(name.size());
  record += (name + std::string(12, '\0')).substr(0, 12);
  record += std::string(4, '\0');
  record += char(type);
  record += char(spacing);
  record += Le16(block.size());
  return record + offsets + block;
}

const std::vector<TdfGlyphBytes> kColourGlyphs = {
    {'A', std::string("\x02\x02X\x1EY\x2F\rZ\x4CW\x07\0", 12)},
    {'B', std::string("\x01\x01#\x0A\0", 5)},
};
const std::vector<TdfGlyphBytes> kBlockGlyphs = {
    {'A', std::string("\x03\x02\xDB\xDC\xDB\r\xDB \0", 9)},
};
// The literal is split because \x03 would otherwise take the E, A and F after it as hex digits.
const std::vector<TdfGlyphBytes> kOutlineGlyphs = {
    {'O', std::string("\x03\x03"
                      "EAF\rC@D\rIBJ\0",
                      15)},
};

std::string ColourTdfFile() { return kTdfHead + TdfRecord("COLOURS", 2, 1, kColourGlyphs); }

}  // namespace cellsmith::testing
