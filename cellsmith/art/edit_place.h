#pragma once
#include <cstdint>

namespace cellsmith {

struct CursorPos {
  int16_t column;  // 0 to the canvas's last column
  int16_t line;    // canvas line; always topLine + cursorRow
};

// Where a change was made: the cursor and the viewport's top line and
// cursor row around it.
struct EditPlace {
  CursorPos cursor;
  int16_t topLine;
  int16_t cursorRow;
};

}  // namespace cellsmith
