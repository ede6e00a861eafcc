#include "platform/window/reference_blend.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::window {
namespace {

// Two cells by one of the text mode (16 x 16 pixels), all colour 0 (black)
// unless a case draws; the picture 4 x 2 pixels, each its own colour.
struct Blend {
  uint8_t cells[4] = {' ', 0x07, ' ', 0x07};
  std::vector<uint8_t> colours = std::vector<uint8_t>(16 * 16, 0);
  std::vector<uint32_t> argb = std::vector<uint32_t>(16 * 16, 0xFF000000u);
  ReferencePicture picture;
  ReferencePlacement placement;
  Blend() {
    picture.width = 4;
    picture.height = 2;
    picture.rgb = {0xC80000, 0x00C800, 0x0000C8, 0xC8C8C8, 0x640000, 0x006400, 0x000064, 0x646464};
    placement.areaColumns = 2;
    placement.areaRows = 1;
    placement.strengthPercent = 100;
  }
  void Run() { BlendReference(picture, placement, cells, 2, 1, colours.data(), argb.data(), 16); }
  uint32_t At(int x, int y) const { return argb[size_t(y) * 16 + size_t(x)] & 0xFFFFFF; }
};

TEST(ReferenceBlend, TheStrengthMixesThePictureIntoBlankCells) {
  const struct {
    int strength;
    uint32_t first;  // pixel 0, 0: the picture's 0xC80000 over black
  } cases[] = {{100, 0xC80000}, {50, 0x640000}, {10, 0x140000}, {0, 0x000000}};
  for (const auto& c : cases) {
    Blend b;
    b.placement.strengthPercent = c.strength;
    b.Run();
    EXPECT_EQ(b.At(0, 0), c.first) << c.strength;
  }
}

// At 100 % a picture pixel is a pixel of the text mode; off its right and
// bottom edges the cells stay as they were.
TEST(ReferenceBlend, ThePicturePixelsLandWhereThePlacementPutsThem) {
  Blend b;
  b.Run();
  EXPECT_EQ(b.At(3, 0), 0xC8C8C8u);
  EXPECT_EQ(b.At(1, 1), 0x006400u);
  EXPECT_EQ(b.At(4, 0), 0x000000u);
  EXPECT_EQ(b.At(0, 2), 0x000000u);
  // At 200 % each covers two by two; a cell to the right moves it 8 pixels.
  Blend big;
  big.placement.scalePercent = 200;
  big.placement.column = 1;
  big.Run();
  EXPECT_EQ(big.At(7, 0), 0x000000u);
  EXPECT_EQ(big.At(8, 0), 0xC80000u);
  EXPECT_EQ(big.At(9, 1), 0xC80000u);
  EXPECT_EQ(big.At(10, 3), 0x006400u);
  EXPECT_EQ(big.At(15, 0), 0xC8C8C8u);
}

// Drawn cells show none of it: a character, a background of its own, a
// blinking blank; nor do the pixels of colour other than 0 in a blank cell
// (the text cursor drawn there), nor cells outside the area.
TEST(ReferenceBlend, DrawnCellsAndTheCursorShowNone) {
  const struct {
    const char* what;
    uint8_t character, attribute;
    bool shows;
  } cases[] = {
      {"space on black", ' ', 0x07, true}, {"character 0", 0, 0x0F, true},
      {"character 255", 255, 0x01, true},  {"a letter", 'A', 0x07, false},
      {"space on blue", ' ', 0x17, false}, {"blinking space", ' ', 0x87, false},
      {"full block", 219, 0x07, false},
  };
  for (const auto& c : cases) {
    Blend b;
    b.cells[0] = c.character;
    b.cells[1] = c.attribute;
    b.Run();
    EXPECT_EQ(b.At(0, 0), c.shows ? 0xC80000u : 0u) << c.what;
  }
  Blend cursor;
  cursor.colours[14 * 16 + 0] = 7;  // an underline cursor's pixel
  cursor.argb[14 * 16 + 0] = 0xFFAAAAAAu;
  cursor.picture.height = 16;
  cursor.picture.rgb.resize(4 * 16, 0x123456);
  cursor.Run();
  EXPECT_EQ(cursor.At(0, 14), 0xAAAAAAu);
  EXPECT_EQ(cursor.At(0, 13), 0x123456u);
  Blend outside;
  outside.placement.areaColumn = 1;
  outside.placement.areaColumns = 1;
  outside.Run();
  EXPECT_EQ(outside.At(0, 0), 0x000000u);
}

}  // namespace
}  // namespace platform::window
