#pragma once
#include <cstdint>

namespace cellsmith {

// PC attribute colour numbers (1 blue, 4 red) to ANSI colour numbers (1 red,
// 4 blue); the table is its own inverse, so the reader uses it too.
constexpr uint8_t kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace cellsmith
