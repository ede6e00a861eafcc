#pragma once
#include "platform/vga/vga13.h"

namespace platform {

// Mode 0x13 drawn into a 24-bit-colour terminal with half-block cells (two
// pixels a cell, one above the other), scaled to fit with a 4:3 picture.
// While the mode is on, the text terminal's backend reads the keys and keeps
// the terminal's modes; the text screen is not drawn.
VgaDisplay& TerminalDisplay();

// Standard input and output are a terminal that announces 24-bit colour.
bool TrueColourTerminal();

}  // namespace platform
