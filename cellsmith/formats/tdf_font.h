#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cellsmith {

// TheDraw font files (.TDF): a 20-byte head, then one font record after
// another, each a 213-byte header (its name, type, spacing, the size of its
// glyph block and 94 glyph offsets) and its glyph block. A glyph is its
// width and height bytes, then its cells row by row to a 0 byte, a CR
// starting the next row.
enum class TdfType : uint8_t { kOutline = 0, kBlock = 1, kColour = 2 };

// The glyphs are those of '!' to '~'.
constexpr uint8_t kFirstTdfCharacter = '!';
constexpr int kTdfGlyphs = 94;
constexpr int kTdfNameBytes = 12;
constexpr uint16_t kNoTdfGlyph = 0xFFFF;

// Files larger than this are refused (EFBIG): a font's glyph block holds at
// most 64 KB, so this is some sixty fonts of the largest kind, far more than
// a collection holds, and reading it takes well under a second.
constexpr size_t kMostTdfFileBytes = 4 << 20;

// One font of a file. The glyphs stay in the bytes they came in (every one
// checked when the file was read): 94 glyphs may share one run of bytes,
// and drawn cells would cost up to 94 times the file.
struct TdfFont {
  std::string name;  // as many of the 12 name bytes as the length byte says
  TdfType type = TdfType::kBlock;
  uint8_t spacing = 0;                         // columns between letters
  std::vector<uint8_t> block;                  // the glyph block
  std::array<uint16_t, kTdfGlyphs> offsets{};  // into block, kNoTdfGlyph for none
};

// One cell of a glyph: where it is in the glyph and what it holds (for
// block and outline fonts attribute is 0: the caller gives the colour).
struct TdfCell {
  int column = 0;
  int row = 0;
  uint8_t character = 0;
  uint8_t attribute = 0;
};

// The font's glyph for a character, or nullptr when it has none. Its width
// and height are the glyph's first two bytes.
const uint8_t* TdfGlyph(const TdfFont& font, uint8_t character);
int TdfGlyphWidth(const TdfFont& font, uint8_t character);   // 0 without a glyph
int TdfGlyphHeight(const TdfFont& font, uint8_t character);  // 0 without a glyph

// Hands each cell of the font's glyph for character to visit (nullptr
// visits nothing, only checks). False when the glyph's bytes run past the
// block, a row is longer than its width or there are more rows than its
// height; true for a character without a glyph.
bool ForEachTdfCell(const TdfFont& font, uint8_t character,
                    void (*visit)(void* context, const TdfCell& cell), void* context);

// Whether bytes begin as a font file does.
bool IsTdf(const uint8_t* bytes, size_t size);

// Every font of a file's bytes, or EBADMSG (fonts left empty) when the head
// is not this format's, a record is cut short, its name length or type is
// out of range, a glyph offset points past its block or a glyph is
// damaged, or there is no font at all. What follows the last record without
// another record's mark (padding, a SAUCE record) is not read.
int DecodeTdf(const uint8_t* bytes, size_t size, std::vector<TdfFont>& fonts);

// The file's fonts; 0 or an errno value (EBADMSG for a damaged file).
int LoadTdf(const std::string& fileName, std::vector<TdfFont>& fonts);

}  // namespace cellsmith
