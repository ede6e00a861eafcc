#pragma once
#include <string>

#include "cellsmith/core/document.h"

namespace cellsmith {

// The 369-byte header of a TheDraw save file.
constexpr int kTheDrawHeaderBytes = 369;

// Header, then per line: colour codes where the colour changes, characters,
// and 24 at the end of the line.
std::string EncodeTheDraw(const Canvas& canvas);
int SaveTheDraw(Document& document, const std::string& fileName);

// Skips the header unchecked and plays the code stream into the canvas.
// 0 or an errno value.
int LoadTheDraw(Document& document, const std::string& fileName);

}  // namespace cellsmith
