/*
 * Checks that fonts asked for by name come with the expected cell height and glyph rows, and that
 * enlarging a picture repeats its pixels in the right places. The font tests read installed fonts
 * through NamedFont and are skipped when FontsInstalled finds a file missing. The EnlargePicture
 * tests use small arrays written out here, so they run without the fonts.
 */
#include "platform/picture/font_catalog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/picture/text_picture.h"

namespace {

using Rows = std::vector<int>;

// The length comes from the font's own height, so comparing two results compares their heights as
// well: an 8-row glyph cannot equal a 16-row one.
Rows GlyphRows(const platform::ConsoleFont& font, int code) {
  return Rows(font.glyphs[code], font.glyphs[code] + font.height);
}

bool FontsInstalled() {
  return ::access("/usr/share/consolefonts/cp865-8x8.psf.gz", R_OK) == 0 &&
         ::access(platform::kConsoleFontPath, R_OK) == 0;
}

TEST(FontCatalog, The80x50FontHasEightRowsOfTheCp437Glyphs) {
  if (!FontsInstalled()) GTEST_SKIP() << "console-data is not installed";
  std::string error;
  const platform::ConsoleFont* font = platform::NamedFont("80x50", error);
  ASSERT_NE(font, nullptr) << error;
  EXPECT_EQ(font->height, 8);
  EXPECT_EQ(GlyphRows(*font, 'A'), (Rows{0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}));
  EXPECT_EQ(GlyphRows(*font, 220), (Rows{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));  // ▄
  // Counted from the left, 0x22 sets pixels 2 and 6 and 0x88 pixels 0 and 4: one pixel in four,
  // shifted by two on alternate rows.
  EXPECT_EQ(GlyphRows(*font, 176), (Rows{0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88}));
  // Code 155 is ø in the code page 865 font; CP437's ¢ comes from the
  // 8 x 16 glyph, every second row.
  EXPECT_EQ(GlyphRows(*font, 155), (Rows{0x00, 0x18, 0xC3, 0xC0, 0xC3, 0x18, 0x00, 0x00}));
}

TEST(FontCatalog, EachNameHasItsHeight) {
  if (!FontsInstalled()) GTEST_SKIP() << "console-data is not installed";
  const struct {
    const char* name;
    int height;
  } cases[] = {{"80x25", 16}, {"80x50", 8},  {"80x28", 14},     {"cp850", 16},
               {"cp865", 16}, {"cp866", 16}, {"cp850-80x50", 8}};
  for (const auto& c : cases) {
    std::string error;
    const platform::ConsoleFont* font = platform::NamedFont(c.name, error);
    ASSERT_NE(font, nullptr) << c.name << ": " << error;
    EXPECT_EQ(font->height, c.height) << c.name;
  }
  std::string error;
  EXPECT_EQ(platform::NamedFont("80x43", error), nullptr);
  EXPECT_NE(error.find("80x50"), std::string::npos) << error;  // the names are listed
}

TEST(FontCatalog, CodePageFontsKeepTheirOwnOrder) {
  if (!FontsInstalled()) GTEST_SKIP() << "console-data is not installed";
  std::string error;
  // Both pointers are held and compared below, so the second NamedFont call must leave the font
  // returned by the first intact.
  const platform::ConsoleFont* cp850 = platform::NamedFont("cp850", error);
  const platform::ConsoleFont* vga = platform::NamedFont("80x25", error);
  ASSERT_NE(cp850, nullptr) << error;
  ASSERT_NE(vga, nullptr) << error;
  // Both have the full block at 219; at 155 code page 850 has ø, not ¢.
  EXPECT_EQ(GlyphRows(*cp850, 219), GlyphRows(*vga, 219));
  EXPECT_NE(GlyphRows(*cp850, 155), GlyphRows(*vga, 155));
}

TEST(EnlargePicture, ScaleRepeatsEveryPixel) {
  std::vector<uint8_t> pixels = {1, 2,  //
                                 3, 4};
  int width = 2;
  int height = 2;
  // Width and height go in as the picture's size and come back as the enlarged one. The last
  // argument is the line stretch in percent, so 100 leaves the lines to the scale alone.
  std::vector<uint8_t> big = platform::EnlargePicture(pixels, width, height, 2, 100);
  EXPECT_EQ(width, 4);
  EXPECT_EQ(height, 4);
  EXPECT_EQ(big, (std::vector<uint8_t>{1, 1, 2, 2,  //
                                       1, 1, 2, 2,  //
                                       3, 3, 4, 4,  //
                                       3, 3, 4, 4}));
}

TEST(EnlargePicture, AspectRepeatsWholeLinesEvenly) {
  std::vector<uint8_t> pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // one pixel a line
  int width = 1;
  int height = 10;
  std::vector<uint8_t> tall = platform::EnlargePicture(pixels, width, height, 1, 120);
  EXPECT_EQ(height, 12);
  EXPECT_EQ(tall, (std::vector<uint8_t>{0, 0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9}));
  // 9-pixel cells: 400 lines to 540, as 720 x 400 fills a 4:3 screen.
  std::vector<uint8_t> screen(400, 0);
  // The call before left its enlarged size in these, so they are set again for each picture.
  width = 1;
  height = 400;
  EXPECT_EQ(platform::EnlargePicture(screen, width, height, 1, 135).size(), 540u);
  // Both at once: scale first, then stretch.
  width = 1;
  height = 10;
  platform::EnlargePicture(pixels, width, height, 3, 120);
  // 10 lines scaled by 3 are 30, and 120 percent of that is 36; the stretch leaves the width at 3.
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 36);
}

}  // namespace
