#pragma once
#include "platform/vga/vga13.h"

namespace platform {

// Mode 0x13 drawn into the terminal: as images at the picture's full
// resolution where the terminal answers that it takes them (the kitty
// graphics protocol, or sixel), else with half-block cells (two pixels a
// cell, one above the other) in a 24-bit-colour terminal; 4:3 and scaled to
// fit either way. While the mode is on, the text terminal's backend reads
// the keys and keeps the terminal's modes; the text screen is not drawn.
VgaDisplay& TerminalDisplay();

// Standard input and output are a terminal that takes 24-bit colour: as
// TERM and COLORTERM say, or else as it answers when asked (once a run).
bool TrueColourTerminal();

}  // namespace platform
