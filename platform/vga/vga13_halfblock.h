#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Mode 0x13 as 24-bit-colour terminal cells: each cell an upper half block
// whose foreground is one pixel and background the pixel below, the picture
// scaled to fit the terminal with a 4:3 shape: on cells of the pixel size
// given, or taken as twice as tall as wide where the terminal does not say.
// Only cells whose colours changed since the last render are sent, so a
// small change costs a few bytes, even over a slow link.
struct halfblock_state {
  int columns = 0;  // terminal size at the last render
  int rows = 0;
  int cell_width = 0;  // the cell's pixels at the last render
  int cell_height = 0;
  std::vector<uint32_t> upper;  // per cell of the picture: RGB last sent
  std::vector<uint32_t> lower;
  bool valid = false;  // false: the next render clears and repaints everything
};

// Appends the bytes that bring the terminal from the last render to this
// picture. pixels: 320 x 200 bytes; dac: 768 6-bit values; the cell's
// pixels 0 where not known.
void RenderHalfBlocks(const uint8_t* pixels, const uint8_t* dac, int columns, int rows,
                      halfblock_state& state, std::string& out, int cell_width = 0,
                      int cell_height = 0);

}  // namespace platform
