#pragma once
#include <string>

#include "cellsmith/core/document.h"

namespace cellsmith {

// Raw screen dump: whole 160-byte canvas lines from line 0, no header.
std::string EncodeBinary(const Canvas& canvas);
int SaveBinary(Document& document, const std::string& fileName);

// Fills canvas lines 0 to (size div 160) - 1, at most 400; a final partial
// line and bytes past 64,000 are ignored. 0 or an errno value.
int LoadBinary(Document& document, const std::string& fileName);

}  // namespace cellsmith
