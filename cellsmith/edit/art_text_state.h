#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/edit_place.h"
#include "cellsmith/formats/tdf_font.h"

namespace cellsmith {

// A letter the Art text tool drew, kept so that Backspace can take it back:
// the cells of its box (as far as the canvas reaches) before and after it,
// and the cursor before and after.
struct ArtLetter {
  int column = 0;  // the box's top left on the canvas
  int line = 0;
  int width = 0;  // 0 for a space, which draws nothing
  int height = 0;
  std::vector<uint8_t> under;  // height rows of width cells
  std::vector<uint8_t> drawn;
  CursorPos before{0, 0};
  CursorPos after{0, 0};
};

// The Art text tool: the font chosen in the font dialog and the letters
// typed with it since it was taken, newest last.
struct ArtTextState {
  bool fontChosen = false;
  TdfFont font;
  std::string fontFile;  // where it was read, for the status line and the dialog
  std::vector<ArtLetter> letters;
  const void* document = nullptr;  // the document the letters went into
};

}  // namespace cellsmith
