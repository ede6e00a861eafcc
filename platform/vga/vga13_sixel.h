#pragma once
#include <cstdint>
#include <string>

#include "platform/vga/vga13_picture.h"

namespace platform {

// Mode 0x13 as sixel images in screen pixels, every pixel of the picture
// shown, scaled to 4:3 (see SixelArea); the DAC entries are the colour
// registers. A changed frame sends the band of cells that holds the change
// (the whole picture where the terminal gives no cell size); an unchanged
// one sends nothing.
void RenderSixel(const uint8_t* pixels, const uint8_t* dac, const term_size& size,
                 image_state& state, std::string& out);

}  // namespace platform
