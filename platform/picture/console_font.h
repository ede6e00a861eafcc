#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The VGA's 8 x 16 character cell.
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

// The console font the text picture is drawn with: the IBM VGA glyphs of
// console-data, read at run time. It is the one Debian font whose Unicode
// table names every CP437 glyph (the console-setup VGA fonts lack the shades,
// half blocks and the symbols of codes 1-31).
constexpr char kConsoleFontPath[] = "/usr/share/consolefonts/default8x16.psf.gz";

// The glyph of each CP437 code, found through the font's Unicode table.
struct ConsoleFont {
  uint8_t glyphs[256][kGlyphHeight];  // one byte a scan line, bit 7 the leftmost pixel
};

// Reads a PSF1 or PSF2 font of 8 x 16 glyphs with a Unicode table, gzip
// compressed or plain. False with a message for the user when the file
// cannot be read, is not such a font, or has no glyph for a CP437 code.
bool LoadConsoleFont(const char* path, ConsoleFont& font, std::string& error);

// The same for font bytes already in memory (not compressed).
bool ParseConsoleFont(const uint8_t* data, size_t size, ConsoleFont& font, std::string& error);

// The font of kConsoleFontPath, read on first use; nullptr with the message
// when it cannot be had.
const ConsoleFont* SystemConsoleFont(std::string& error);

}  // namespace platform
