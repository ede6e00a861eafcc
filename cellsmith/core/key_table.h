#pragma once
#include "cellsmith/core/console.h"

namespace cellsmith {

// Carries out the command of one key read by the main loop: its row of the
// key table, or typing for every key without one. quit is set when the Exit
// prompt answers exit.
void CarryOutKey(const Key& key, bool& quit);

// Writes the key's first byte at the cursor in the current colour, opening a
// gap first in insert mode, and moves the cursor right.
void TypeKey(const Key& key);

}  // namespace cellsmith
