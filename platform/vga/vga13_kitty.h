#pragma once
#include <cstdint>
#include <string>

#include "platform/vga/vga13_picture.h"

namespace platform {

// Mode 0x13 as one kitty-protocol image, a 320 x 200 palette PNG, scaled by
// the terminal into the largest 4:3 box of cells. A changed frame is sent
// whole; an unchanged one sends nothing.
void RenderKitty(const uint8_t* pixels, const uint8_t* dac, const term_size& size,
                 image_state& state, std::string& out);

// Removes the image and frees it in the terminal.
void AppendKittyDelete(std::string& out);

}  // namespace platform
