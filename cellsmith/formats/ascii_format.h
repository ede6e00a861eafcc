#pragma once
#include <string>

namespace cellsmith {

// The characters of each line up to its last used cell, then CR LF; there
// is no reader (an ASCII file loads as ANSI text).
std::string EncodeAscii();
int SaveAscii(const std::string& fileName);

}  // namespace cellsmith
