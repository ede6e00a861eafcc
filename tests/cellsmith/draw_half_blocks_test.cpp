#include <gtest/gtest.h>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/half_blocks.h"

namespace cellsmith {
namespace {

TEST(HalfBlocks, TwoColoursBecomeTheCellThatShowsThem) {
  struct Case {
    uint8_t upper;
    uint8_t lower;
    bool ice;
    bool lowerPainted;
    uint8_t character;
    uint8_t attribute;
  };
  const Case cases[] = {
      {4, 4, false, false, 219, 0x04},   // one colour: a full block
      {12, 12, false, true, 219, 0x0C},  // bright needs no background
      {0, 0, true, false, 219, 0x00},    //
      {12, 1, false, false, 223, 0x1C},  // upper in front, the dim lower behind
      {0, 15, true, true, 220, 0x0F},    //
      {1, 12, false, true, 220, 0x1C},   // the bright one must be in front: below
      {2, 5, false, false, 223, 0x52},   // both dim: the half just painted in front
      {2, 5, false, true, 220, 0x25},    //
      {1, 12, false, false, 220, 0x1C},  // the bright one in front though the upper was painted
      {0, 15, false, true, 220, 0x0F},   // white cannot be a background without iCE
      {0, 15, true, false, 223, 0xF0},   // with iCE it can
      {12, 9, true, false, 223, 0x9C},   // two bright colours under iCE
      {12, 9, false, true, 220, 0x49},   // without: the painted lower wins, red dims to 4
      {12, 9, false, false, 223, 0x1C},  // the painted upper wins, blue dims to 1
      {8, 15, false, true, 220, 0x0F},   // dark grey dims to black
      {8, 15, true, true, 220, 0x8F},    // under iCE dark grey is background 8: bit 7
      {15, 8, true, false, 223, 0x8F},   //
      {8, 0, true, false, 223, 0x08},    // dark grey in front needs no bit 7
  };
  for (const Case& c : cases) {
    Cell cell = EncodeCellPixels(CellPixels{c.upper, c.lower}, c.ice, c.lowerPainted);
    EXPECT_EQ(cell.character, c.character)
        << int(c.upper) << "/" << int(c.lower) << " ice " << c.ice;
    EXPECT_EQ(cell.attribute, c.attribute)
        << int(c.upper) << "/" << int(c.lower) << " ice " << c.ice;
  }
}

TEST(HalfBlocks, ACellShowsTwoColoursAsItIsSeen) {
  struct Case {
    uint8_t character;
    uint8_t attribute;
    bool ice;
    uint8_t upper;
    uint8_t lower;
  };
  const Case cases[] = {
      {219, 0x4A, false, 10, 10}, {223, 0x4A, false, 10, 4},
      {220, 0x4A, false, 4, 10},  {'A', 0x1E, false, 1, 1},  // a letter counts as its background
      {'A', 0x9E, false, 1, 1},  // bit 7 blinks: the background stays dim
      {'A', 0x9E, true, 9, 9},   // under iCE it brightens it
      {223, 0xC2, true, 2, 12},  //
      {' ', 0x07, false, 0, 0},   {0, 0x30, false, 3, 3},
      {220, 0x8F, true, 8, 15},   // background 8, dark grey, only with iCE
      {223, 0x8F, true, 15, 8},   //
      {' ', 0x80, true, 8, 8},    //
      {220, 0x8F, false, 0, 15},  // without iCE bit 7 blinks over black
  };
  for (const Case& c : cases) {
    CellPixels pixels = ReadCellPixels(c.character, c.attribute, c.ice);
    EXPECT_EQ(pixels.upper, c.upper) << int(c.character) << " " << int(c.attribute);
    EXPECT_EQ(pixels.lower, c.lower) << int(c.character) << " " << int(c.attribute);
  }
}

TEST(HalfBlocks, PaintingAPixelKeepsTheOtherHalfAsItWasSeen) {
  Canvas canvas = BlankCanvas(3, 2);
  uint8_t* letter = CanvasCell(canvas, 1, 1);
  letter[0] = 'A';
  letter[1] = 0x1E;  // yellow on blue
  PaintPixel(canvas, 1, 2, 12, false);
  EXPECT_EQ(letter[0], 223);
  EXPECT_EQ(letter[1], 0x1C) << "light red over the letter's blue";
  PaintPixel(canvas, 1, 3, 12, false);
  EXPECT_EQ(letter[0], 219);
  EXPECT_EQ(letter[1], 0x0C);
  EXPECT_EQ(PixelAt(canvas, 1, 3, false), 12);

  // Under iCE a dark grey pixel stays dark grey beside a white one, in
  // either half.
  uint8_t* grey = CanvasCell(canvas, 2, 0);
  PaintPixel(canvas, 2, 0, 8, true);
  PaintPixel(canvas, 2, 1, 15, true);
  EXPECT_EQ(PixelAt(canvas, 2, 0, true), 8);
  EXPECT_EQ(PixelAt(canvas, 2, 1, true), 15);
  EXPECT_EQ(grey[1], 0x8F) << "white in front of background 8: bit 7 over black";
  PaintPixel(canvas, 2, 0, 15, true);
  PaintPixel(canvas, 2, 1, 8, true);
  EXPECT_EQ(PixelAt(canvas, 2, 0, true), 15);
  EXPECT_EQ(PixelAt(canvas, 2, 1, true), 8);

  // Pixels off the canvas are left out.
  Canvas before = canvas;
  PaintPixel(canvas, 3, 0, 4, false);
  PaintPixel(canvas, 0, 4, 4, false);
  PaintPixel(canvas, -1, 0, 4, false);
  EXPECT_TRUE(canvas == before);
}

// What the painting says back is what EncodeCellPixels did: only two
// different bright colours without iCE colour lose one.
TEST(HalfBlocks, PaintingSaysWhenItDimsTheOtherHalf) {
  struct Case {
    uint8_t other;   // the lower half before
    uint8_t colour;  // painted on the upper half
    bool ice;
    bool lost;
  };
  const Case cases[] = {
      {14, 12, false, true},   // yellow under light red: one dims
      {8, 15, false, true},    // dark grey counts as bright
      {14, 12, true, false},   // iCE colour holds both
      {14, 14, false, false},  // one colour: a full block
      {6, 12, false, false},   // brown fits behind
      {12, 4, false, false},   //
      {0, 0, false, false},    //
  };
  for (const Case& c : cases) {
    Canvas canvas = BlankCanvas(1, 1);
    PaintPixel(canvas, 0, 1, c.other, c.ice);
    bool lost = PaintPixel(canvas, 0, 0, c.colour, c.ice);
    EXPECT_EQ(lost, c.lost) << int(c.other) << "/" << int(c.colour) << " ice " << c.ice;
    EXPECT_EQ(LosesColour(CellPixels{c.colour, c.other}, c.ice), c.lost);
    bool dimmed = PixelAt(canvas, 0, 1, c.ice) != c.other;
    EXPECT_EQ(dimmed, c.lost) << int(c.other) << "/" << int(c.colour);
  }
  Canvas canvas = BlankCanvas(1, 1);
  EXPECT_FALSE(PaintPixel(canvas, 0, 2, 12, false)) << "off the canvas";
}

}  // namespace
}  // namespace cellsmith
