#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The VGA's 8 x 16 character cell; fonts of other heights (8 x 8 for 50
// lines, 8 x 14 for EGA, a file's own) reach 32 rows.
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr int kMaxGlyphHeight = 32;

// The console font the text picture is drawn with: the IBM VGA glyphs of
// console-data, read at run time. It is the one Debian font whose Unicode
// table names every CP437 glyph (the console-setup VGA fonts lack the shades,
// half blocks and the symbols of codes 1-31).
constexpr char kConsoleFontPath[] = "/usr/share/consolefonts/default8x16.psf.gz";

// The glyph of each CP437 code, found through the font's Unicode table.
struct ConsoleFont {
  uint8_t glyphs[256][kMaxGlyphHeight];  // one byte a scan line, bit 7 the leftmost pixel
  int height = kGlyphHeight;             // scan lines of each glyph, 1-32
};

// Reads a PSF1 or PSF2 font of 8 x 16 glyphs with a Unicode table, gzip
// compressed or plain. False with a message for the user when the file
// cannot be read, is not such a font, or has no glyph for a CP437 code.
bool LoadConsoleFont(const char* path, ConsoleFont& font, std::string& error);

// The same for font bytes already in memory (not compressed).
bool ParseConsoleFont(const uint8_t* data, size_t size, ConsoleFont& font, std::string& error);

// A code-page font whose glyphs stand in the order of its code page, as the
// console-data ones for code pages other than 437 do (most have no Unicode
// table): the first 256 glyphs by position, 8 pixels wide, 1-32 rows, gzip
// compressed or plain.
bool LoadCodePageFont(const char* path, ConsoleFont& font, std::string& error);

// 256 glyphs of `height` rows each (1-32), one byte a row, as an art file
// brings them.
void FontFromRows(const uint8_t* rows, int height, ConsoleFont& font);

// Glyph `code` of `from` drawn into `to`, each row of `to` taking the row of
// `from` at the same height (nearest row), for a glyph a font lacks.
void BorrowGlyph(ConsoleFont& to, const ConsoleFont& from, uint8_t code);

// The font of kConsoleFontPath, read on first use; nullptr with the message
// when it cannot be had.
const ConsoleFont* SystemConsoleFont(std::string& error);

}  // namespace platform
