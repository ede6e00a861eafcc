#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/content_bytes.h"

namespace cellsmith {

// Two binary formats that carry an 8 x 16 font and a palette of their own.
//
// ADF: a version byte, 64 palette entries (RGB, 6 bits each; the text
// colours are entries 0-5, 20, 7 and 56-63, as the EGA's colour registers
// point), the 4,096-byte font, then cells as in BIN, 80 a line.
//
// IDF: 0x04 "1.4", the window x1, y1, x2, y2 (16-bit little-endian; the art
// is x2 + 1 wide), cells run-length coded (a character-and-attribute pair,
// or the pair 0x01 0x00, a 16-bit count and one pair repeated), then the
// 4,096-byte font and the 48-byte palette as the file's last 4,144 bytes.
//
// Both leave what a cut file lacks blank and keep to the canvas's limits;
// EBADMSG when the file is too short for its fixed parts. The Load calls
// leave the canvas at least 400 lines, for drawing below the art.
int DecodeAdf(const std::vector<uint8_t>& bytes, Document& document);
int DecodeIdf(const std::vector<uint8_t>& bytes, Document& document);
int LoadAdf(Document& document, const std::string& fileName);
int LoadIdf(Document& document, const std::string& fileName);

// TND: byte 24 and "TUNDRA24", then a stream: 1 places the cursor (row and
// column, 32-bit big-endian), 2 sets the foreground and 4 the background
// (each a character, then the colour as 4 bytes 0RGB), 6 both (a character,
// foreground, background); any other byte is a character. 80 columns. The
// colours become the document's palette when the file has 16 or fewer,
// else each goes to the nearest of the VGA's 16; backgrounds take all 16,
// so the art is iCE colour.
int DecodeTnd(const std::vector<uint8_t>& bytes, Document& document, ReadExtras& extras);
int LoadTnd(Document& document, const std::string& fileName, ReadExtras& extras);

}  // namespace cellsmith
