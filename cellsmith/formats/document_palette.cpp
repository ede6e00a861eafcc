/*
 * Takes the 16 colours from the document's palette if it holds exactly 48 bytes, three for each
 * colour.
 */
#include "cellsmith/formats/document_palette.h"

#include "platform/picture/text_picture.h"

namespace cellsmith {

void DocumentPalette(const Document& document, uint32_t palette[16]) {
  bool own = document.palette.size() == 48;
  for (int i = 0; i < 16; ++i) {
    palette[i] =
        own ? platform::DacColour(document.palette.data() + i * 3) : platform::kCgaPalette[i];
  }
}

}  // namespace cellsmith
