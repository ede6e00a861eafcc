#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vga/fli_kit.h"

namespace cellsmith::testing {

// An animation as the player's own decoder shows it: the screen and the
// palette after each frame, the ring frame last.
struct FliShown {
  platform::fli_header header{};
  std::vector<std::vector<uint8_t>> pictures;     // 64,000 colour numbers each
  std::vector<std::vector<uint8_t>> dacs;         // 768 6-bit values each
  std::vector<size_t> frameSizes;                 // each frame's bytes, its header included
  std::vector<std::vector<uint16_t>> chunkTypes;  // each frame's, in order
  bool intact = true;                             // nothing had to be clipped or skipped
};

// Decodes the header's frames and the ring frame after them; false with the
// reason when the file ends before them or a frame is refused.
bool DecodeFli(const std::vector<uint8_t>& bytes, FliShown& shown, std::string& why);
bool DecodeFli(const std::string& bytes, FliShown& shown, std::string& why);

}  // namespace cellsmith::testing
