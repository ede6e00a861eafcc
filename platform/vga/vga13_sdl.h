#pragma once
#include "platform/vga/vga13.h"
#include "platform/window/sdl_library.h"  // GraphicalDisplayAvailable

namespace platform {

// Mode 0x13 in an SDL2 window (SDL2 loaded when it opens), shown with the 4:3 picture of a VGA
// monitor. While the mode is on, the window is also the platform backend: its keys go to the key
// queue, and closing it reads as Esc from then on.
VgaDisplay& SdlDisplay();

}  // namespace platform
