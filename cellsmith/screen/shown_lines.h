#pragma once
#include "cellsmith/art/document.h"

namespace cellsmith {

// The cells the screen shows of lines first..last: a flat document's canvas
// itself, so it paints as it always has; with layers, those lines of the
// picture in a canvas of the same size, valid until the next call.
const Canvas& ShownLines(const Document& document, int first, int last);

}  // namespace cellsmith
