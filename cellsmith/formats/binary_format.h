#pragma once
#include <string>

#include "cellsmith/art/document.h"

namespace cellsmith {

// Raw screen dump: whole canvas lines from line 0 to the last used one, no
// header; a line of an odd width gets a blank cell more, since the record
// gives the width as a whole number of cell pairs.
std::string EncodeBinary(const Canvas& canvas);
int SaveBinary(Document& document, const std::string& fileName);

// Lines as wide as the SAUCE record says (the file type is half the width),
// else as the canvas given: canvas lines 0 to (size div line bytes) - 1, at
// most 10,000, the canvas at least 400 lines; a final partial line and bytes
// past the last line are ignored. 0 or an errno value.
int LoadBinary(Document& document, const std::string& fileName);

}  // namespace cellsmith
