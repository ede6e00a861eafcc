#include "platform/picture/text_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using platform::ConsoleFont;
using platform::TextLook;

// A font in which every glyph is row 0: 0x81 (first and eighth pixel), the
// other rows empty, except code 219: all set.
ConsoleFont EdgeFont() {
  ConsoleFont font{};
  for (auto& glyph : font.glyphs) glyph[0] = 0x81;
  std::memset(font.glyphs[219], 0xFF, platform::kGlyphHeight);
  return font;
}

// One row of cells, drawn alone.
std::vector<uint8_t> Draw(const ConsoleFont& font, std::vector<uint8_t> cells, TextLook look,
                          bool blinkVisible) {
  cells.resize(160, 0);
  int width = platform::PictureWidth(look);
  std::vector<uint8_t> pixels(size_t(width) * 16, 0xEE);
  platform::DrawTextCells(font, cells.data(), 1, look, blinkVisible, pixels.data(), width);
  return pixels;
}

TEST(TextPicture, CgaPalette) {
  const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(platform::kCgaPalette[i], expected[i]) << i;
}

// Codes 192-223 repeat their eighth pixel in the ninth column; the others
// leave it in the background. With 8-pixel cells there is no ninth.
TEST(TextPicture, NinthColumnRule) {
  ConsoleFont font = EdgeFont();
  TextLook nine{.iceColour = false, .nineDots = true};
  for (int code : {0, 65, 176, 178, 191, 192, 196, 205, 219, 223, 224, 255}) {
    SCOPED_TRACE(code);
    std::vector<uint8_t> p = Draw(font, {uint8_t(code), 0x1E, uint8_t(code), 0x1E}, nine, true);
    bool repeats = code >= 192 && code <= 223;
    EXPECT_EQ(p[7], 14);  // eighth pixel set in every glyph here
    EXPECT_EQ(p[8], repeats ? 14 : 1);
    EXPECT_EQ(p[9], 14);                              // the next cell starts at 9
    EXPECT_EQ(p[720 * 1 + 8], code == 219 ? 14 : 1);  // row 1: set only in 219
  }
  std::vector<uint8_t> eight = Draw(font, {196, 0x1E, 65, 0x1E}, TextLook{}, true);
  EXPECT_EQ(eight[7], 14);
  EXPECT_EQ(eight[8], 14);  // already the next cell's first pixel
  EXPECT_EQ(eight[9], 1);
}

// Attribute 0x9E: bit 7, background 1 (blue), foreground 14 (yellow).
TEST(TextPicture, BitSevenAsIceColourOrBlink) {
  ConsoleFont font = EdgeFont();
  struct Case {
    const char* what;
    bool ice;
    bool visible;
    uint8_t foreground;
    uint8_t background;
  };
  for (const Case& c :
       {Case{"iCE colour", true, true, 14, 9}, Case{"iCE, any phase", true, false, 14, 9},
        Case{"blink, seen", false, true, 14, 1}, Case{"blink, unseen", false, false, 1, 1}}) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> p =
        Draw(font, {65, 0x9E}, TextLook{.iceColour = c.ice, .nineDots = false}, c.visible);
    EXPECT_EQ(p[0], c.foreground);
    EXPECT_EQ(p[1], c.background);
  }
  // Without bit 7 the phase changes nothing.
  std::vector<uint8_t> p = Draw(font, {65, 0x1E}, TextLook{}, false);
  EXPECT_EQ(p[0], 14);
  EXPECT_EQ(p[1], 1);
}

TEST(TextPicture, VgaBlinkRate) {
  // 70 frames a second: characters every 16 frames, the cursor every 8.
  EXPECT_TRUE(platform::VgaCharactersVisible(0));
  EXPECT_TRUE(platform::VgaCharactersVisible(228000));   // frame 15
  EXPECT_FALSE(platform::VgaCharactersVisible(229000));  // frame 16
  EXPECT_TRUE(platform::VgaCharactersVisible(458000));   // frame 32
  EXPECT_TRUE(platform::VgaCursorVisible(100000));       // frame 7
  EXPECT_FALSE(platform::VgaCursorVisible(115000));      // frame 8
  EXPECT_TRUE(platform::VgaCursorVisible(229000));       // frame 16
}

// The pointer inverts its cell's colours; the cursor fills its scan lines
// with the cell's foreground, in its visible phase only.
TEST(TextPicture, FrameWithPointerAndCursor) {
  ConsoleFont font{};
  std::vector<uint8_t> cells(platform::kScreenBytes);
  for (size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = ' ';
    cells[i + 1] = 0x1E;
  }
  platform::Frame frame{};
  frame.cells = cells.data();
  frame.blinkMode = true;
  frame.cursor = platform::TextCursor{
      .row = 2, .column = 3, .visible = true, .firstScanLine = 0, .lastScanLine = 4};
  frame.cursorShown = true;
  frame.pointerShown = true;
  frame.pointerRow = 10;
  frame.pointerColumn = 40;
  std::vector<uint8_t> p(640 * 400);
  auto at = [&p](int x, int y) { return p[size_t(y) * 640 + size_t(x)]; };
  platform::DrawTextFrame(font, frame, false, 0, p.data(), 640);
  EXPECT_EQ(at(3 * 8, 2 * 16 + 0), 14);
  EXPECT_EQ(at(3 * 8 + 7, 2 * 16 + 4), 14);
  EXPECT_EQ(at(3 * 8, 2 * 16 + 5), 1);
  EXPECT_EQ(at(40 * 8 + 3, 10 * 16 + 8), 0x1E >> 4 ^ 7);  // 0x1E ^ 0x77 = 0x69: background 6
  EXPECT_EQ(at(0, 0), 1);

  platform::DrawTextFrame(font, frame, false, 115000, p.data(), 640);  // cursor unseen
  EXPECT_EQ(at(3 * 8, 2 * 16), 1);
  frame.cursor.firstScanLine = 0x20;  // the CRT controller's hide bit
  frame.cursorShown = false;
  platform::DrawTextFrame(font, frame, false, 0, p.data(), 640);
  EXPECT_EQ(at(3 * 8, 2 * 16), 1);
}

// A mode of 100 x 30 cells: rows of 200 bytes, pictures of 800 x 480, and
// the pointer and cursor reach its last column and row. A full block (code
// 219) in light red on the last cell, green at column 80 of row 0 (which rows of
// 160 bytes would show at the start of row 1), the pointer inverting the
// black of the cell left of the last, the cursor's top two scan lines in the
// yellow of the cell above the last.
TEST(TextPicture, AFrameOfAnySizeTakesItsRowsAndLimitsFromTheFrame) {
  ConsoleFont font{};
  std::memset(font.glyphs[219], 0xFF, platform::kGlyphHeight);
  constexpr int kColumns = 100;
  constexpr int kRows = 30;
  std::vector<uint8_t> cells(size_t(kColumns) * kRows * 2);
  for (size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = ' ';
    cells[i + 1] = 0x07;
  }
  auto cell = [&cells](int column, int row) { return &cells[size_t(row * kColumns + column) * 2]; };
  cell(99, 29)[0] = 219;
  cell(99, 29)[1] = 0x4C;
  cell(80, 0)[1] = 0x20;
  cell(99, 28)[1] = 0x1E;
  platform::Frame frame{};
  frame.cells = cells.data();
  frame.columns = kColumns;
  frame.rows = kRows;
  frame.blinkMode = true;
  frame.cursor = platform::TextCursor{
      .row = 28, .column = 99, .visible = true, .firstScanLine = 0, .lastScanLine = 1};
  frame.cursorShown = true;
  frame.pointerShown = true;
  frame.pointerRow = 29;
  frame.pointerColumn = 98;
  std::vector<uint8_t> p(800 * 480, 0xEE);
  auto at = [&p](int x, int y) { return p[size_t(y) * 800 + size_t(x)]; };
  platform::DrawTextFrame(font, frame, false, 0, p.data(), 800);
  EXPECT_EQ(at(99 * 8, 29 * 16), 12);  // the last cell, its first pixel and its last
  EXPECT_EQ(at(799, 479), 12);
  EXPECT_EQ(at(80 * 8 + 3, 5), 2);            // column 80 of row 0
  EXPECT_EQ(at(3, 16 + 5), 0);                // not at row 1
  EXPECT_EQ(at(98 * 8 + 3, 29 * 16 + 8), 7);  // the pointer: 0x07 ^ 0x77 = 0x70
  EXPECT_EQ(at(98 * 8 - 1, 29 * 16 + 8), 0);  // its neighbour left untouched
  EXPECT_EQ(at(99 * 8, 28 * 16), 14);         // the cursor's scan lines 0 and 1
  EXPECT_EQ(at(799, 28 * 16 + 1), 14);
  EXPECT_EQ(at(799, 28 * 16 + 2), 1);  // below them the cell's blue
}

}  // namespace
