#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/layers.h"
#include "cellsmith/art/sauce_record.h"
#include "cellsmith/art/undo_history.h"

namespace cellsmith {

// The art under edit, apart from whoever edits it: its cells, what its file
// says of it and its history. Every operation that changes art is given the
// document it works on.
struct Document {
  Canvas canvas = BlankCanvas();
  LayerStack stack;           // layers and frames; empty when flat
  std::string fileName;       // base of the file in hand, whole; offered on save
  std::string filePath;       // that file, folder and name, as loaded or saved
  SauceRecord sauce;          // the art's metadata: from its file or Alt+T
  bool hasSauce = false;      // sauce is written with the art
  std::vector<uint8_t> font;  // the file's own 256 glyphs, fontHeight rows each; empty: the VGA's
  int16_t fontHeight = 0;     // 1-32 with a font of its own
  std::vector<uint8_t> palette;  // the file's own 16 colours as 6-bit RGB; empty: the CGA's
  int16_t iceColor = 0;          // flag: bit 7 shown as bright background
  bool colourLossTold = false;   // the editor has said a half-block stroke dimmed a colour
  UndoHistory history;
};

// A blank 80 × 400 document without a name or metadata and with an empty
// history.
void ResetDocument(Document& document);

}  // namespace cellsmith
