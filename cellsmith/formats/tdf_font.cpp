/*
 * Reads TheDraw font files and walks the glyphs in them. LoadTdf gets the bytes, DecodeTdf goes
 * from record to record, and DecodeRecord copies one font's fields and glyph block and then runs
 * ForEachTdfCell without a visitor over its glyphs. Drawing later uses that same walk with a
 * visitor, so checking and drawing cannot disagree about what a glyph is. Glyphs stay encoded in
 * the font's block and are found through its offsets.
 */
#include "cellsmith/formats/tdf_font.h"

#include <cerrno>
#include <cstring>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/content_bytes.h"

namespace cellsmith {
namespace {

constexpr uint8_t kHead[] = {0x13, 'T', 'h', 'e', 'D', 'r', 'a', 'w', ' ', 'F',
                             'O',  'N', 'T', 'S', ' ', 'f', 'i', 'l', 'e', 0x1A};
constexpr size_t kHeadBytes = sizeof kHead;
constexpr uint8_t kRecordMark[] = {0x55, 0xAA, 0x00, 0xFF};

// A record's fields, from its mark.
constexpr size_t kNameLengthAt = 4;
constexpr size_t kNameAt = 5;
constexpr size_t kTypeAt = 21;  // after the name and 4 reserved bytes
constexpr size_t kSpacingAt = 22;
constexpr size_t kBlockSizeAt = 23;
constexpr size_t kOffsetsAt = 25;
constexpr size_t kRecordHeaderBytes = kOffsetsAt + 2 * kTdfGlyphs;  // 213

constexpr uint8_t kEndOfGlyph = 0;
constexpr uint8_t kNextRow = 13;

// Needs at <= size, or the unsigned subtraction wraps. DecodeTdf keeps to this: at starts after a
// head that was found whole, and then moves to a record end that was checked against size.
bool HasMark(const uint8_t* bytes, size_t size, size_t at) {
  return size - at >= sizeof kRecordMark &&
         std::memcmp(bytes + at, kRecordMark, sizeof kRecordMark) == 0;
}

// Many fonts point several glyphs at one run of bytes (lower case drawn as
// upper case); each run is checked once.
bool OffsetSeenBefore(const TdfFont& font, int index) {
  // At most 94 * 93 / 2 = 4371 comparisons for a font, so no set is needed.
  for (int i = 0; i < index; ++i) {
    if (font.offsets[size_t(i)] == font.offsets[size_t(index)]) return true;
  }
  return false;
}

int DecodeRecord(const uint8_t* bytes, size_t size, size_t at, TdfFont& font, size_t& next) {
  if (size - at < kRecordHeaderBytes) return EBADMSG;
  const uint8_t* record = bytes + at;
  uint8_t nameLength = record[kNameLengthAt];
  uint8_t type = record[kTypeAt];
  if (nameLength > kTdfNameBytes || type > uint8_t(TdfType::kColour)) return EBADMSG;
  const char* name = reinterpret_cast<const char*>(record + kNameAt);
  // The name ends at the length byte or at an earlier zero, whichever comes first.
  font.name.assign(name, strnlen(name, nameLength));
  font.type = TdfType(type);
  font.spacing = record[kSpacingAt];
  size_t blockSize = Le16(record + kBlockSizeAt);
  size_t blockAt = at + kRecordHeaderBytes;
  // Compared by subtraction; the header check above already ensures blockAt <= size.
  if (size - blockAt < blockSize) return EBADMSG;
  font.block.assign(bytes + blockAt, bytes + blockAt + blockSize);
  for (int i = 0; i < kTdfGlyphs; ++i) {
    font.offsets[size_t(i)] = Le16(record + kOffsetsAt + 2 * size_t(i));
  }
  for (int i = 0; i < kTdfGlyphs; ++i) {
    if (font.offsets[size_t(i)] == kNoTdfGlyph || OffsetSeenBefore(font, i)) continue;
    // Index 0 stands for '!', so index 32 is character 33 + 32 = 65, 'A'. One damaged glyph
    // refuses the whole record.
    if (!ForEachTdfCell(font, uint8_t(kFirstTdfCharacter + i), nullptr, nullptr)) return EBADMSG;
  }
  next = blockAt + blockSize;
  return 0;
}

}  // namespace

const uint8_t* TdfGlyph(const TdfFont& font, uint8_t character) {
  if (character < kFirstTdfCharacter || character >= kFirstTdfCharacter + kTdfGlyphs) {
    return nullptr;
  }
  size_t offset = font.offsets[size_t(character - kFirstTdfCharacter)];
  // Both size bytes must lie in the block: with 10 bytes the last valid offset is 8. The size test
  // comes first because size() - 2 would wrap for a shorter block. The pointer returned is into
  // the font's block and lasts only as long as that stays unchanged.
  if (offset == kNoTdfGlyph || font.block.size() < 2 || offset > font.block.size() - 2) {
    return nullptr;
  }
  return font.block.data() + offset;
}

int TdfGlyphWidth(const TdfFont& font, uint8_t character) {
  const uint8_t* glyph = TdfGlyph(font, character);
  return glyph == nullptr ? 0 : glyph[0];
}

int TdfGlyphHeight(const TdfFont& font, uint8_t character) {
  const uint8_t* glyph = TdfGlyph(font, character);
  return glyph == nullptr ? 0 : glyph[1];
}

// Cells are visited as they are decoded, so a damaged glyph may have had some visited before the
// result is false.
bool ForEachTdfCell(const TdfFont& font, uint8_t character,
                    void (*visit)(void* context, const TdfCell& cell), void* context) {
  if (character < kFirstTdfCharacter || character >= kFirstTdfCharacter + kTdfGlyphs) return true;
  size_t offset = font.offsets[size_t(character - kFirstTdfCharacter)];
  if (offset == kNoTdfGlyph) return true;
  const size_t size = font.block.size();
  if (size < 2 || offset > size - 2) return false;
  const uint8_t* bytes = font.block.data();
  int width = bytes[offset];
  int height = bytes[offset + 1];
  size_t at = offset + 2;
  TdfCell cell;
  while (at < size) {
    uint8_t byte = bytes[at++];
    // 0 and 13 are control bytes only in the place of a character; a colour glyph's attribute is
    // read together with its character below and may have either value.
    if (byte == kEndOfGlyph) return true;
    if (byte == kNextRow) {
      cell.row += 1;
      cell.column = 0;
      continue;
    }
    cell.character = byte;
    if (font.type == TdfType::kColour) {
      if (at == size) return false;
      cell.attribute = bytes[at++];
    }
    // Tested only when a cell turns up, so a row end after the last row does no harm: at height 2
    // it moves to row 2, and a 0 byte may still follow.
    if (cell.column >= width || cell.row >= height) return false;
    if (visit != nullptr) visit(context, cell);
    cell.column += 1;
  }
  // The block ran out before the glyph's closing 0 byte.
  return false;
}

bool IsTdf(const uint8_t* bytes, size_t size) {
  return size >= kHeadBytes && std::memcmp(bytes, kHead, kHeadBytes) == 0;
}

int DecodeTdf(const uint8_t* bytes, size_t size, std::vector<TdfFont>& fonts) {
  fonts.clear();
  if (!IsTdf(bytes, size)) return EBADMSG;
  size_t at = kHeadBytes;
  // Each record moves at forward by at least its 213-byte header, so the loop ends.
  while (HasMark(bytes, size, at)) {
    TdfFont font;
    size_t next = 0;
    if (DecodeRecord(bytes, size, at, font, next) != 0) {
      fonts.clear();
      return EBADMSG;
    }
    fonts.push_back(std::move(font));
    at = next;
  }
  return fonts.empty() ? EBADMSG : 0;
}

int LoadTdf(const std::string& fileName, std::vector<TdfFont>& fonts) {
  fonts.clear();
  // The SAUCE record some collections carry is no font's.
  Document scratch;
  std::vector<uint8_t> bytes;
  // One byte more than the limit is asked for, so that a file of exactly the limit can be told
  // from a larger one.
  if (int error = ReadContentBytes(scratch, fileName, kMostTdfFileBytes + 1, bytes)) return error;
  if (bytes.size() > kMostTdfFileBytes) return EFBIG;
  return DecodeTdf(bytes.data(), bytes.size(), fonts);
}

}  // namespace cellsmith
