#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"

namespace cellsmith {

// The whole content of an art file (up to its SAUCE record, which goes to
// the document) for the readers of formats with a header and blocks at
// fixed places. At most maxBytes are read: what a format can hold at the
// canvas's largest size, so a huge file costs no more memory than that.
// 0 or the errno value of a failed open or read.
int ReadContentBytes(Document& document, const std::string& fileName, size_t maxBytes,
                     std::vector<uint8_t>& bytes);

// What a reader learns of a file besides its cells, for the load to act on.
struct ReadExtras {
  bool iceColour = false;  // the file's own flag: bit 7 is a bright background
  std::string notice;      // for the user: what of the file cannot be shown
};

inline uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace cellsmith
