#pragma once
#include <cstdint>

#include "cellsmith/art/document.h"

namespace cellsmith {

// The 16 text colours the document is drawn with, as 0xRRGGBB: its file's
// own palette (6-bit components, scaled as the VGA's DAC shows them) or the
// CGA's.
void DocumentPalette(const Document& document, uint32_t palette[16]);

}  // namespace cellsmith
