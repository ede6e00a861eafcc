#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/document.h"
#include "cellsmith/render/cell_picture.h"

namespace cellsmith {
namespace {

using Rgb = std::array<int, 3>;

// CGA colours in 6 bits, written out by hand.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 42};
constexpr Rgb kRed{42, 0, 0};
constexpr Rgb kYellow{63, 63, 21};

Rgb ColourAt(const std::vector<uint8_t>& pixels, const CellLook& look, int x, int y) {
  const uint8_t* e = look.palette + pixels[size_t(y) * kFliWidth + x] * 3;
  return {e[0], e[1], e[2]};
}

// How many pixels of the 4 x 8 cell (column, line) are not `colour`.
int WrongInCell(const std::vector<uint8_t>& pixels, const CellLook& look, int column, int line,
                Rgb colour) {
  int wrong = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) {
      if (ColourAt(pixels, look, column * 4 + x, line * 8 + y) != colour) ++wrong;
    }
  }
  return wrong;
}

void Put(Canvas& canvas, int column, int line, uint8_t character, uint8_t attribute) {
  uint8_t* cell = CanvasCell(canvas, column, line);
  cell[0] = character;
  cell[1] = attribute;
}

class FliPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access(platform::kConsoleFontPath, R_OK) != 0) GTEST_SKIP() << "no console font";
  }
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kFliPixels, 0xEE);
};

// A full block in yellow on red fills its 4 x 8 pixels with yellow, a space
// on blue with blue; what lies beyond a smaller canvas is black.
TEST_F(FliPicture, ATinyCanvasIsTwoCellsOfFourByEightOnBlack) {
  Document document;
  document.canvas = BlankCanvas(2, 1);
  Put(document.canvas, 0, 0, 0xDB, 0x4E);
  Put(document.canvas, 1, 0, ' ', 0x17);
  CellLook look;
  std::string message;
  ASSERT_TRUE(DocumentCellLook(document, look, message)) << message;
  DrawCellPicture(document.canvas, look, pixels.data());
  EXPECT_EQ(WrongInCell(pixels, look, 0, 0, kYellow), 0);
  EXPECT_EQ(WrongInCell(pixels, look, 1, 0, kBlue), 0);
  int notBlack = 0;
  for (int y = 0; y < kFliHeight; ++y) {
    for (int x = y < 8 ? 8 : 0; x < kFliWidth; ++x) {
      if (ColourAt(pixels, look, x, y) != kBlack) ++notBlack;
    }
  }
  EXPECT_EQ(notBlack, 0);
}

// The 8 x 16 glyph halved: each pixel the mean of its four, an even mix of
// the two colours where two are set, the nearest of the palette's mixes to a
// quarter where one or three are.
TEST_F(FliPicture, APixelIsTheMeanOfTheFourItStandsFor) {
  platform::ConsoleFont font{};
  font.height = 16;
  uint8_t* glyph = font.glyphs['A'];
  glyph[0] = 0xF0;  // rows 0-1: two of four in pixels 0 and 1
  glyph[2] = 0xAA;  // rows 2-3: a checker, two of four in every pixel
  glyph[3] = 0x55;
  glyph[4] = 0x80;  // rows 4-5: one of four in pixel 0
  glyph[6] = 0xC0;  // rows 6-7: three of four in pixel 0
  glyph[7] = 0x80;
  for (int row = 8; row < 16; ++row) glyph[row] = 0xFF;  // rows 8-15: all
  uint8_t cga[48];
  const Rgb colours[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                           {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                           {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                           {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int c = 0; c < 16; ++c) {
    for (int i = 0; i < 3; ++i) cga[c * 3 + i] = uint8_t(colours[c][i]);
  }
  CellLook look;
  MakeCellLook(cga, font, false, look);
  Canvas canvas = BlankCanvas(1, 1);
  Put(canvas, 0, 0, 'A', 0x0F);  // white on black
  DrawCellPicture(canvas, look, pixels.data());

  const Rgb white{63, 63, 63};
  const Rgb half{32, 32, 32};           // (63 + 0 + 1) / 2
  const Rgb quarter{11, 11, 11};        // nearest to 15.75: black mixed with dark grey
  const Rgb threeQuarters{42, 42, 42};  // nearest to 47.25: light grey
  const Rgb expected[8][4] = {
      {half, half, kBlack, kBlack},      {half, half, half, half},
      {quarter, kBlack, kBlack, kBlack}, {threeQuarters, kBlack, kBlack, kBlack},
      {white, white, white, white},      {white, white, white, white},
      {white, white, white, white},      {white, white, white, white},
  };
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(ColourAt(pixels, look, x, y), expected[y][x]) << "pixel " << x << ", " << y;
    }
  }
}

// A canvas larger than 80 x 25 shows its top-left 80 x 25 cells.
TEST_F(FliPicture, ALargerCanvasShowsItsTopLeftEightyByTwentyFive) {
  Document document;
  document.canvas = BlankCanvas(100, 30);
  Put(document.canvas, 79, 24, 0xDB, 0x0E);  // the last cell shown
  Put(document.canvas, 80, 0, 0xDB, 0x0E);   // right of it
  Put(document.canvas, 0, 25, 0xDB, 0x0E);   // below it
  CellLook look;
  std::string message;
  ASSERT_TRUE(DocumentCellLook(document, look, message)) << message;
  DrawCellPicture(document.canvas, look, pixels.data());
  EXPECT_EQ(WrongInCell(pixels, look, 79, 24, kYellow), 0);
  int yellow = 0;
  for (int y = 0; y < kFliHeight; ++y) {
    for (int x = 0; x < kFliWidth; ++x) yellow += ColourAt(pixels, look, x, y) == kYellow;
  }
  EXPECT_EQ(yellow, 32);
}

// The document's own palette, 6-bit, stands for the CGA's.
TEST_F(FliPicture, TheDocumentsOwnPaletteColoursThePicture) {
  Document document;
  document.canvas = BlankCanvas(1, 1);
  Put(document.canvas, 0, 0, 0xDB, 0x04);
  document.palette.assign(48, 0);
  document.palette[4 * 3] = 10;
  document.palette[4 * 3 + 1] = 20;
  document.palette[4 * 3 + 2] = 30;
  CellLook look;
  std::string message;
  ASSERT_TRUE(DocumentCellLook(document, look, message)) << message;
  DrawCellPicture(document.canvas, look, pixels.data());
  EXPECT_EQ(WrongInCell(pixels, look, 0, 0, (Rgb{10, 20, 30})), 0);
  EXPECT_EQ(WrongInCell(pixels, look, 0, 0, kRed), 32);
}

}  // namespace
}  // namespace cellsmith
