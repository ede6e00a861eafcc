#pragma once
#include <cstdint>
#include <string>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/document.h"
#include "cellsmith/render/fli_writer.h"
#include "platform/picture/console_font.h"
#include "platform/picture/text_picture.h"

namespace cellsmith {

// An animation's picture shows 80 x 25 cells of 4 x 8 pixels: the top left
// of a larger canvas; a smaller one stands on colour 0 (black).
constexpr int kPictureColumns = kFliWidth / 4;
constexpr int kPictureLines = kFliHeight / 8;

// How cells become the animation's pixels. The 8 x 16 glyphs are halved
// both ways: a pixel takes the mean colour of the four it stands for, so a
// shade character stays a shade instead of vanishing or filling its cell as
// a set-or-not rule would make it. Within a cell the four are of two colours
// at most, so the mean is one of five mixes of them: all of one, all of the
// other, the even mix (a palette entry of its own for every two colours),
// or a quarter of one (the nearest of those entries).
struct CellLook {
  platform::ConsoleFont font;              // 16 rows a glyph
  platform::TextLook text;                 // iCE colour or blink (drawn in its visible phase)
  uint8_t palette[kFliPaletteBytes] = {};  // the 16 colours, then their even mixes; 6-bit
  uint8_t mix[16][16][5] = {};             // colours a and b, n of the four b: the entry
};

// The look from plain facts: 16 colours as 6-bit RGB (48 bytes), any font
// (brought to 16 rows, nearest row) and whether bit 7 is a bright
// background.
void MakeCellLook(const uint8_t* colours, const platform::ConsoleFont& font, bool iceColour,
                  CellLook& look);

// The look of a document: its own palette or the CGA's, its own font or the
// VGA's, its iCE colour. False with a message when no font can be had.
bool DocumentCellLook(const Document& document, CellLook& look, std::string& message);

// The canvas drawn into kFliPixels colour numbers of look.palette.
void DrawCellPicture(const Canvas& canvas, const CellLook& look, uint8_t* pixels);

}  // namespace cellsmith
