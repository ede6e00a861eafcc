#pragma once
#include <cstdint>

#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// A quarter turn: left is anticlockwise, right clockwise.
enum class Turn { kLeft, kRight };

// The character that draws what c draws, turned: the box lines (single,
// double and the mixed ones) and the half blocks; every other character,
// the shades among them, looks the same either way up.
uint8_t TurnedCharacter(uint8_t c, Turn turn);

// The block turned a quarter: a block w wide and h high becomes h wide and
// w high, its characters turned with it.
BlockClipboard TurnedBlock(const BlockClipboard& block, Turn turn);

}  // namespace cellsmith
