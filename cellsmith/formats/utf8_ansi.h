#pragma once
#include <string>

#include "cellsmith/art/document.h"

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

}  // namespace cellsmith
