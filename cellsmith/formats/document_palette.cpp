#include "cellsmith/formats/document_palette.h"

#include "platform/picture/text_picture.h"

namespace cellsmith {

void DocumentPalette(const Document& document, uint32_t palette[16]) {
  bool own = document.palette.size() == 48;
  for (int i = 0; i < 16; ++i) {
    if (!own) {
      palette[i] = platform::kCgaPalette[i];
      continue;
    }
    // 6 bits to 8 so that 63 is full brightness: 63 * 255 / 63 = 255.
    uint32_t rgb = 0;
    for (int k = 0; k < 3; ++k)
      rgb = rgb << 8 | uint32_t((document.palette[i * 3 + k] & 63) * 255 / 63);
    palette[i] = rgb;
  }
}

}  // namespace cellsmith
