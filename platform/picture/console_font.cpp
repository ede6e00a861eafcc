/*
 * Turns console font files, plain or gzip, into a table of 256 glyphs indexed by character code.
 * ReadFontFile gives both loaders the uncompressed bytes; ParseConsoleFont then finds each glyph
 * through the font's Unicode table, while LoadCodePageFont takes the first 256 by position. The
 * two table readers fill a GlyphLookup, which must hold the wanted characters and -1 for each
 * glyph before they run. SystemConsoleFont keeps one loaded font for the life of the process.
 */
#include "platform/picture/console_font.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/terminal/cp437.h"

namespace platform {
namespace {

// Console fonts are a few kilobytes; anything this large is not one.
constexpr size_t kMaxFontBytes = size_t(1) << 20;

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf1Mode512 = 0x01;
// Either this bit or the next is enough for ParseConsoleFont to read the table.
constexpr uint8_t kPsf1ModeHasTable = 0x02;
constexpr uint8_t kPsf1ModeHasSequences = 0x04;
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr size_t kPsf2HeaderBytes = 32;

// Builds the value byte by byte, so neither the alignment of p nor the machine's byte order
// matters; p must have four readable bytes.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Unicode character -> first glyph that the table gives it. Only the 256
// characters of CP437 are asked for, so a small search table does.
struct GlyphLookup {
  char32_t wanted[256];
  // -1 until the table names a glyph for the character.
  int glyph[256];
};

// The first glyph offered stays. The loop runs on after a match, so that codes wanting the same
// character would all get it.
void Offer(GlyphLookup& lookup, char32_t code, int glyph) {
  for (int byte = 0; byte < 256; ++byte) {
    if (lookup.wanted[byte] == code && lookup.glyph[byte] < 0) lookup.glyph[byte] = glyph;
  }
}

// A PSF1 table: per glyph, 16-bit characters, 0xFFFE before sequences of
// combining characters (which name no glyph on their own), 0xFFFF at its end.
void ReadPsf1Table(const uint8_t* p, size_t size, int glyphs, GlyphLookup& lookup) {
  int glyph = 0;
  bool inSequence = false;
  // A table cut short just ends the loop, and an odd last byte is ignored; ParseConsoleFont
  // reports any code still at -1.
  for (size_t i = 0; i + 1 < size && glyph < glyphs; i += 2) {
    uint32_t v = uint32_t(p[i]) | uint32_t(p[i + 1]) << 8;
    if (v == 0xFFFF) {
      ++glyph;
      inSequence = false;
    } else if (v == 0xFFFE) {
      // Holds until the glyph's end mark, so everything after the first sequence mark is skipped
      // for this glyph.
      inSequence = true;
    } else if (!inSequence) {
      Offer(lookup, char32_t(v), glyph);
    }
  }
}

// A PSF2 table: per glyph, UTF-8 characters, 0xFE before sequences, 0xFF at
// its end.
void ReadPsf2Table(const uint8_t* p, size_t size, int glyphs, GlyphLookup& lookup) {
  int glyph = 0;
  bool inSequence = false;
  size_t i = 0;
  while (i < size && glyph < glyphs) {
    uint8_t b = p[i];
    if (b == 0xFF) {
      ++glyph;
      inSequence = false;
      ++i;
      continue;
    }
    if (b == 0xFE) {
      inSequence = true;
      ++i;
      continue;
    }
    // The lead byte gives the length; 0 marks a continuation byte (0x80-0xBF) standing where a
    // character should start.
    int length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (length == 0 || i + size_t(length) > size) {
      ++i;  // a stray byte names nothing
      continue;
    }
    // The mask keeps the lead byte's payload bits, and each further byte adds six. E2 96 88: 0xE2
    // & 0x0F = 2, then 0x96, then 0x2588.
    char32_t code = length == 1 ? b : char32_t(b & (0x7F >> length));
    for (int k = 1; k < length; ++k) code = code << 6 | (p[i + size_t(k)] & 0x3F);
    if (!inSequence) Offer(lookup, code, glyph);
    i += size_t(length);
  }
}

std::string Hex(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", unsigned(code));
  return text;
}

// Reads the whole file; gzip data is inflated on the way.
bool ReadFontFile(const char* path, std::vector<uint8_t>& out, std::string& error) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) {
    error = std::string("cannot open ") + path + ": " + std::strerror(errno);
    return false;
  }
  // One byte more than the limit, so that a full read shows the file is too large without asking
  // for its size first.
  std::vector<uint8_t> raw(kMaxFontBytes + 1);
  size_t n = std::fread(raw.data(), 1, raw.size(), f);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed || n > kMaxFontBytes) {
    error = std::string(path) + (failed ? ": read error" : ": too large for a console font");
    return false;
  }
  raw.resize(n);
  // Without the two gzip signature bytes the data is passed on as it is.
  if (n < 2 || raw[0] != 0x1F || raw[1] != 0x8B) {
    out = std::move(raw);
    return true;
  }
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
    error = "cannot start zlib";
    return false;
  }
  out.assign(kMaxFontBytes + 1, 0);
  z.next_in = raw.data();
  z.avail_in = uInt(raw.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  // The whole file is inflated in one call, so only Z_STREAM_END is success. Data that would
  // overflow the output buffer ends with another status and is refused as damaged.
  int status = inflate(&z, Z_FINISH);
  size_t produced = out.size() - z.avail_out;
  inflateEnd(&z);
  if (status != Z_STREAM_END) {
    error = std::string(path) + ": damaged gzip data";
    return false;
  }
  out.resize(produced);
  return true;
}

}  // namespace

bool ParseConsoleFont(const uint8_t* data, size_t size, ConsoleFont& font, std::string& error) {
  int glyphs = 0;
  size_t glyphBytes = 0;
  size_t glyphsAt = 0;
  bool psf2 = false;
  if (size >= 4 && std::memcmp(data, kPsf1Magic, 2) == 0) {
    uint8_t mode = data[2];
    if ((mode & (kPsf1ModeHasTable | kPsf1ModeHasSequences)) == 0) {
      error = "the font has no Unicode table";
      return false;
    }
    glyphs = (mode & kPsf1Mode512) ? 512 : 256;
    glyphBytes = data[3];
    glyphsAt = 4;
  } else if (size >= kPsf2HeaderBytes && std::memcmp(data, kPsf2Magic, 4) == 0) {
    uint32_t headerSize = Le32(data + 8);
    uint32_t flags = Le32(data + 12);
    uint32_t count = Le32(data + 16);
    uint32_t charSize = Le32(data + 20);
    uint32_t height = Le32(data + 24);
    uint32_t width = Le32(data + 28);
    if (width != kGlyphWidth || height != kGlyphHeight || charSize != kGlyphHeight) {
      error = "the font's glyphs are not 8 x 16";
      return false;
    }
    if ((flags & kPsf2HasTable) == 0) {
      error = "the font has no Unicode table";
      return false;
    }
    // These limits come before the conversion to int and the offset sums: at most 65536 glyphs of
    // 16 bytes is 1 MiB, and the glyphs start inside the data.
    if (count == 0 || count > 65536 || headerSize < kPsf2HeaderBytes || headerSize > size) {
      error = "the font's header is damaged";
      return false;
    }
    glyphs = int(count);
    glyphBytes = charSize;
    glyphsAt = headerSize;
    psf2 = true;
  } else {
    error = "not a PSF console font";
    return false;
  }
  // For PSF1 this is the first height check; PSF2 has already passed the same one.
  if (glyphBytes != kGlyphHeight) {
    error = "the font's glyphs are not 8 x 16";
    return false;
  }
  // The Unicode table follows the last glyph: a PSF1 font of 256 glyphs has it at 4 + 256 * 16 =
  // 4100. A table of no bytes passes here and fails at the first missing glyph.
  size_t tableAt = glyphsAt + size_t(glyphs) * glyphBytes;
  if (tableAt > size) {
    error = "the font is cut short";
    return false;
  }
  GlyphLookup lookup;
  for (int byte = 0; byte < 256; ++byte) {
    lookup.wanted[byte] = Cp437ToUnicode(uint8_t(byte));
    lookup.glyph[byte] = -1;
  }
  if (psf2) {
    ReadPsf2Table(data + tableAt, size - tableAt, glyphs, lookup);
  } else {
    ReadPsf1Table(data + tableAt, size - tableAt, glyphs, lookup);
  }
  for (int byte = 0; byte < 256; ++byte) {
    // Codes before the missing one have already been copied, so after false the caller's font may
    // be partly overwritten.
    if (lookup.glyph[byte] < 0) {
      error = "the font has no glyph for CP437 code " + std::to_string(byte) + " (" +
              Hex(lookup.wanted[byte]) + ")";
      return false;
    }
    // Only the first 16 rows of the slot are written; the rest keep what they held, and height
    // tells readers to stop before them.
    std::memcpy(font.glyphs[byte], data + glyphsAt + size_t(lookup.glyph[byte]) * glyphBytes,
                kGlyphHeight);
  }
  font.height = kGlyphHeight;
  return true;
}

bool LoadCodePageFont(const char* path, ConsoleFont& font, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadFontFile(path, bytes, error)) return false;
  const uint8_t* data = bytes.data();
  size_t size = bytes.size();
  size_t glyphBytes = 0;
  size_t glyphsAt = 0;
  uint32_t width = kGlyphWidth;
  if (size >= 4 && std::memcmp(data, kPsf1Magic, 2) == 0) {
    glyphBytes = data[3];
    glyphsAt = 4;
  } else if (size >= kPsf2HeaderBytes && std::memcmp(data, kPsf2Magic, 4) == 0) {
    glyphsAt = Le32(data + 8);
    glyphBytes = Le32(data + 20);
    width = Le32(data + 28);
    // Width 0 makes the check below refuse the font.
    if (Le32(data + 24) != glyphBytes) width = 0;  // rows of more than one byte
  } else {
    error = std::string(path) + ": not a PSF console font";
    return false;
  }
  // Must come before the size check, which divides by glyphBytes.
  if (width != kGlyphWidth || glyphBytes < 1 || glyphBytes > kMaxGlyphHeight) {
    error = std::string(path) + ": the font's glyphs are not 8 pixels wide and 1-32 high";
    return false;
  }
  // The first test keeps the subtraction from wrapping, and dividing avoids a product that could
  // overflow. An 8-row font needs 256 * 8 = 2048 bytes after its header.
  if (glyphsAt > size || (size - glyphsAt) / glyphBytes < 256) {
    error = std::string(path) + ": the font is cut short";
    return false;
  }
  FontFromRows(data + glyphsAt, int(glyphBytes), font);
  return true;
}

// rows must hold 256 * height bytes, and height must be within 1-32, as nothing is checked here.
// Rows below the glyph are cleared so that no earlier font shows through.
void FontFromRows(const uint8_t* rows, int height, ConsoleFont& font) {
  font.height = height;
  for (int code = 0; code < 256; ++code) {
    std::memset(font.glyphs[code], 0, kMaxGlyphHeight);
    std::memcpy(font.glyphs[code], rows + size_t(code) * size_t(height), size_t(height));
  }
}

// From 16 rows to 8 it takes rows 0, 2, ... 14; from 16 to 14 it leaves out rows 7 and 15. Both
// heights must be set beforehand.
void BorrowGlyph(ConsoleFont& to, const ConsoleFont& from, uint8_t code) {
  for (int y = 0; y < to.height; ++y)
    to.glyphs[code][y] = from.glyphs[code][y * from.height / to.height];
}

bool LoadConsoleFont(const char* path, ConsoleFont& font, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadFontFile(path, bytes, error)) return false;
  if (ParseConsoleFont(bytes.data(), bytes.size(), font, error)) return true;
  error = std::string(path) + ": " + error;
  return false;
}

const ConsoleFont* SystemConsoleFont(std::string& error) {
  static ConsoleFont font;
  static bool loaded = false;
  static std::string failure;
  // A failure leaves its message in `failure`, so the file is tried just once and later calls
  // repeat that message.
  if (!loaded && failure.empty()) {
    if (LoadConsoleFont(kConsoleFontPath, font, failure)) {
      loaded = true;
    } else {
      failure += " (the console-data package holds the font)";
    }
  }
  if (loaded) return &font;
  error = failure;
  return nullptr;
}

}  // namespace platform
