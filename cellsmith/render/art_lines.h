#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/render/png_export.h"
#include "platform/picture/console_font.h"
#include "platform/picture/text_picture.h"

namespace cellsmith {

// A document's picture drawn as it is asked for, a line of pixels at a
// time: what is held is one line of text cells drawn (a glyph's height of
// pixel lines) and that line of pixels enlarged, whatever the art's height,
// so a piece of 10,000 lines costs what a piece of one does.
struct ArtLines {
  const Canvas* canvas = nullptr;  // the document's, which must outlive this
  platform::ConsoleFont font;
  platform::TextLook look;
  int lines = 0;  // text lines drawn: the art's, or its SAUCE height when taller
  int scale = 1;
  int heightPercent = 100;
  int drawnWidth = 0;  // pixels before enlarging
  int drawnHeight = 0;
  int width = 0;  // the picture's
  int height = 0;
  uint32_t palette[16] = {};
  std::vector<uint8_t> band;  // the pixels of text line bandOf
  int bandOf = -1;
  std::vector<uint8_t> wide;  // drawn line wideOf enlarged
  int wideOf = -1;
  std::vector<uint8_t> blankCells;  // a text line below the canvas
};

// The text lines a document's picture shows: lines 0 to the last used one
// (at least one), or as many as its SAUCE record says when that is more
// (art whose last lines are blank on purpose), never past the canvas limit.
int PictureLines(const Document& document);

// Takes the font, look and size from the document and the options. False
// with a message when the font cannot be had.
bool StartArtLines(const Document& document, const PngExportOptions& options, ArtLines& art,
                   std::string& message);

// Pixel line y (0 to art.height - 1) of the picture, art.width colour
// numbers, valid until the next call. Lines asked for in order are each
// drawn once.
const uint8_t* ArtLine(ArtLines& art, int y);

}  // namespace cellsmith
