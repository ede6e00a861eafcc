#pragma once
#include <string>

#include "cellsmith/art/document.h"

namespace cellsmith {

// The canvas as ANSI text: clear screen, then lines 0 to LastUsedLine(), with
// colour changes only where they change and cursor-forward over long blank
// runs on black. An empty canvas gives no bytes at all.
std::string EncodeAnsi(const Canvas& canvas);

// Writes EncodeAnsi() as the file's new content; 0 or an errno value.
int SaveAnsi(Document& document, const std::string& fileName);

}  // namespace cellsmith
