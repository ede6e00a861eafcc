#pragma once
#include <cstdint>
#include <vector>

#include "platform/picture/console_font.h"
#include "platform/text/backend.h"

namespace platform {

// The 16 text colours of the CGA palette, as 0xRRGGBB, by attribute number.
extern const uint32_t kCgaPalette[16];

// A colour of the VGA's DAC (three 6-bit components) as 0xRRGGBB, so that 63
// is full brightness.
uint32_t DacColour(const uint8_t* rgb6);

// The index of the colour of `palette` (16 entries, 0xRRGGBB) nearest to
// `rgb`, by squared distance; the first of equals.
int NearestColour(uint32_t rgb, const uint32_t* palette);

// A text-mode picture is drawn as colour numbers 0-15, one byte a pixel;
// kCgaPalette turns them into colours.
struct TextLook {
  bool iceColour = false;  // attribute bit 7: bright background, not blink
  bool nineDots = false;   // 9-pixel cells, as the VGA's 720-pixel text mode
};

inline int CellWidth(const TextLook& look) { return look.nineDots ? 9 : kGlyphWidth; }
inline int PictureWidth(const TextLook& look) { return 80 * CellWidth(look); }

// Draws `rows` rows of 80 cells (character, attribute; 160 bytes a row) into
// `pixels`, `stride` bytes a pixel line. With blink (iceColour off) a bit-7
// cell shows its foreground only while `blinkVisible`; a still picture
// passes true, the phase in which the characters are seen.
void DrawTextCells(const ConsoleFont& font, const uint8_t* cells, int rows, const TextLook& look,
                   bool blinkVisible, uint8_t* pixels, int stride);

// The same for rows of any number of cells (columns * 2 bytes a row), each
// cell font.height pixel lines high.
void DrawTextGrid(const ConsoleFont& font, const uint8_t* cells, int columns, int rows,
                  const TextLook& look, bool blinkVisible, uint8_t* pixels, int stride);

// A picture made larger: every pixel `scale` × `scale` times, then, with
// `heightPercent` above 100, lines repeated evenly so that the height grows
// by that share (120: each 5 lines become 6), as a CRT stretched the text
// mode's lines to its 4:3 screen. The new width and height come back in
// width and height.
std::vector<uint8_t> EnlargePicture(const std::vector<uint8_t>& pixels, int& width, int& height,
                                    int scale, int heightPercent);

// The same a line at a time, for pictures too tall to hold enlarged: the
// enlarged height, the source line that enlarged line y repeats, and a
// source line of `width` pixels made `scale` times as wide.
int EnlargedHeight(int height, int scale, int heightPercent);
int EnlargedLineSource(int y, int height, int scale, int heightPercent);
void WidenLine(const uint8_t* from, int width, int scale, uint8_t* to);

// The VGA's blink clock at its 70 Hz refresh: bit-7 characters change every
// 16 frames, the text cursor every 8.
bool VgaCharactersVisible(int64_t micros);
bool VgaCursorVisible(int64_t micros);

// The font and colours a frame asks for, for a screen of 16-row cells: the
// loaded font's glyphs brought to 16 rows (nearest row) or `builtIn`, the
// loaded palette (6 bits scaled to 8) or the CGA's.
void FrameLook(const Frame& frame, const ConsoleFont& builtIn, ConsoleFont& font,
               uint32_t colours[16]);

// The whole text screen as a VGA shows it, frame.columns x frame.rows cells
// (frame.columns * 2 bytes a row of cells; frame.columns * CellWidth pixels
// a line, frame.rows * 16 lines): the cells, the mouse driver's text pointer
// (the cell's colours inverted) and the text cursor as the scan lines of its
// shape, in the cell's foreground colour. The bit-7 mode of the frame
// decides blink or bright background.
void DrawTextFrame(const ConsoleFont& font, const Frame& frame, bool nineDots, int64_t micros,
                   uint8_t* pixels, int stride);

}  // namespace platform
