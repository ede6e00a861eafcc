#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/utf8_blocks.h"

namespace cellsmith {

// Art for a UTF-8 terminal: every line to its last used cell, CP437 as
// Unicode, colours as SGR sequences, reset at each line's end; nothing that
// moves the cursor, so pagers and pipes show it as it is.
struct Utf8AnsiLook {
  bool sixteenColours = false;  // the standard 16 SGR colours instead of 24-bit ones
  bool iceColour = false;       // bit 7 a bright background; otherwise it blinks
};

// The colours come from the document's palette when it has one, else the
// CGA's.
std::string EncodeUtf8Ansi(const Document& document, const Utf8AnsiLook& look);

// The same text with the document's iCE option, and its SAUCE record when it
// has one. 0 or an errno value.
int SaveUtf8Ansi(Document& document, const std::string& fileName);

// What a text file's content says of its character set, weighed block by
// block before the ANSI reader plays it. UTF-8 art is well-formed UTF-8
// with characters of two or more bytes, most of them glyphs CP437 has. CP437
// art is seldom well-formed UTF-8 at all (its bytes 0x80-0xFF rarely fall in
// the lead and follower order); where by chance it is, the characters its
// byte pairs make are mostly ones no PC shows.
struct Utf8Evidence {
  Utf8Blocks blocks;
  bool broken = false;   // a byte that is part of no UTF-8 character
  size_t glyphs = 0;     // characters of two or more bytes that CP437 has
  size_t strangers = 0;  // and those it has not
};

void WeighUtf8(Utf8Evidence& evidence, const uint8_t* bytes, size_t size);

// After the content's last block: whether it is UTF-8 art.
bool IsUtf8Art(Utf8Evidence& evidence);

// The CP437 byte a character of two or more bytes is read as in UTF-8 art:
// the byte whose glyph it is (the reverse of the writer's table), '?' for
// one CP437 lacks.
uint8_t Cp437OfUtf8Character(char32_t code);

}  // namespace cellsmith
