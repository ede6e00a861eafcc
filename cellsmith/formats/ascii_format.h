#pragma once
#include <string>

#include "cellsmith/art/document.h"

namespace cellsmith {

// The characters of each line up to its last used cell, then CR LF; there
// is no reader (an ASCII file loads as ANSI text).
std::string EncodeAscii(const Canvas& canvas);
int SaveAscii(Document& document, const std::string& fileName);

}  // namespace cellsmith
