#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "cellsmith/art/document.h"

namespace cellsmith {

// The 369-byte header of a TheDraw save file.
constexpr int kTheDrawHeaderBytes = 369;

// Header, then per line: colour codes where the colour changes, characters,
// and 24 at the end of the line.
std::string EncodeTheDraw(const Canvas& canvas);
int SaveTheDraw(Document& document, const std::string& fileName);

// Whether bytes begin as this format's header does (its first 18 bytes).
bool IsTheDraw(const uint8_t* bytes, size_t size);

// Skips the header unchecked and plays the code stream into the canvas.
// 0 or an errno value.
int LoadTheDraw(Document& document, const std::string& fileName);

}  // namespace cellsmith
