#pragma once
#include "platform/vga/vga13.h"

namespace platform {

// Mode 0x13 in an SDL2 window, shown with the 4:3 picture of a VGA monitor.
// While the mode is on, the window is also the platform backend: its keys go
// to the key queue, and closing it reads as Esc from then on.
VgaDisplay& SdlDisplay();

// Whether a graphical display looks reachable (X11 or Wayland).
bool GraphicalDisplayAvailable();

}  // namespace platform
