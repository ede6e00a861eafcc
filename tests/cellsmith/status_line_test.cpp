/*
 * Checks the three-row panel at the bottom of the editor's screen, rows 22 to 24 counted from 0.
 * Some tests run the editor and compare the glyphs or attributes it left on the screen. Others
 * then call UpdateStatusLine directly with chosen values, which redraws the fields over the panel
 * already there. The last ones check the helpers that size and format the values, without a
 * screen.
 */
#include "cellsmith/screen/status_line.h"

#include <gtest/gtest.h>

#include "cellsmith/edit/editor.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::AttrAt;
using testing::Repeat;
using testing::RunEditorWith;
using testing::ScreenGlyphs;
using testing::Script;

// One character stands for one screen cell, 80 to a row, so a column can be counted straight from
// the text.
const char* const kStartUpPanel =
    "░▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▓\n"
    "▒█X:▌ 0▐ Y:▌  0▐█████iCEColor:▌OFF▐████Color:▌ Text ▐███████Cellsmith v1.00ß2██▒\n"
    "▓█████████File:▌        ▐████████FKeys:▌░▐█▌▒▐█▌▓▐█▌█▐█▌▀▐█▌▄▐█▌▌▐█▌▐▐█▌■▐█▌∙▐█░\n";

TEST(StatusLine, StartUpPanelShowsFrameLabelsAndStartValues) {
  RunEditorWith(Script{});
  EXPECT_EQ(ScreenGlyphs(22, 24), kStartUpPanel);
}

// A run of cells in one row that share an attribute. Rows and columns count from 0, and last
// belongs to the run. The attribute holds the background in its high digit and the foreground in
// its low one, so 0x79 is 9 on 7.
struct ColourSpan {
  int row;
  int first;
  int last;
  uint8_t attribute;
};

TEST(StatusLine, StartUpPanelColoursFollowTheFrameTable) {
  RunEditorWith(Script{});
  const ColourSpan spans[] = {
      {22, 0, 0, 0x78},   {23, 0, 0, 0x78},   {24, 0, 0, 0x78},    // left shades, 8 on 7
      {22, 1, 79, 0x7F},  {23, 79, 79, 0x7F}, {24, 79, 79, 0x7F},  // top rule, right edge
      {23, 1, 1, 0x07},   {24, 1, 9, 0x07},   {23, 77, 78, 0x07},  // panel blocks, 7 on 0
      {23, 2, 3, 0x79},   {23, 8, 10, 0x79},  {23, 21, 29, 0x79},  // labels, 9 on 7
      {23, 39, 44, 0x79}, {24, 10, 14, 0x79}, {24, 33, 38, 0x79},  //
      {23, 60, 76, 0x79},                                          // banner
      {23, 4, 4, 0x0F},   {23, 7, 7, 0x08},   {23, 11, 11, 0x0F},  // field edges
      {23, 15, 15, 0x08}, {23, 30, 30, 0x0F}, {23, 34, 34, 0x08},  //
      {23, 45, 46, 0x0F}, {23, 51, 51, 0x0F}, {23, 52, 52, 0x08},  //
      {24, 15, 15, 0x0F}, {24, 24, 24, 0x08},                      //
      {23, 5, 6, 0x02},   {23, 12, 14, 0x02}, {23, 31, 33, 0x02},  // values, 2 on 0
      {24, 16, 23, 0x02}, {23, 47, 50, 0x07},                      // "Text" in the colour
  };
  for (const ColourSpan& span : spans) {
    for (int column = span.first; column <= span.last; ++column) {
      EXPECT_EQ(AttrAt(span.row, column), span.attribute)
          << "row " << span.row << " column " << column;
    }
  }
  // Ten function keys take four columns each: left edge, character, right edge, block. The first
  // starts at column 39 and the tenth at 39 + 36 = 75, so its block falls on 78, just before the
  // panel's edge.
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(AttrAt(24, 39 + 4 * k), 0x0F) << k;
    EXPECT_EQ(AttrAt(24, 40 + 4 * k), 0x02) << k;
    EXPECT_EQ(AttrAt(24, 41 + 4 * k), 0x08) << k;
    EXPECT_EQ(AttrAt(24, 42 + 4 * k), 0x07) << k;
  }
}

// Both fields count from 0, so the last cell of 80 columns and 400 lines shows as 79 and 399.
TEST(StatusLine, ShowsTheLastColumnAndLine) {
  Script script;
  script.Ext(ScanCode::CtrlEnd).Ext(ScanCode::End);
  RunEditorWith(script);
  EXPECT_EQ(testing::Glyphs(platform::headless::RowText(23).substr(0, 16)), "▒█X:▌79▐ Y:▌399▐");
}

TEST(StatusLine, ValueFieldsFollowTheStateRecord) {
  RunEditorWith(Script{});
  testing::Doc().iceColor = -1;
  testing::Doc().fileName = "LONGNAME";
  // The long name goes first so that "ABC" has to blank the five places it leaves over. Foreground
  // 9 + 128 on background 1 must come out as 0x99: 0x80 for the high bit, 0x10 for the background
  // and 9 for the colour.
  UpdateStatusLine(testing::Doc().iceColor, testing::Session().statusLine, 7, 42, 9 + 128, 1,
                   testing::Doc().fileName, testing::Session().characterSet);
  testing::Doc().fileName = "ABC";
  UpdateStatusLine(testing::Doc().iceColor, testing::Session().statusLine, 7, 42, 9 + 128, 1,
                   testing::Doc().fileName, testing::Session().characterSet);
  EXPECT_EQ(ScreenGlyphs(23, 24),
            "▒█X:▌ 7▐ Y:▌ 42▐█████iCEColor:▌ ON▐████Color:▌ Text ▐███████Cellsmith v1.00ß2██▒\n"
            "▓█████████File:▌ABC     ▐████████FKeys:▌░▐█▌▒▐█▌▓▐█▌█▐█▌▀▐█▌▄▐█▌▌▐█▌▐▐█▌■▐█▌∙▐█░\n");
  for (int column = 47; column <= 50; ++column) EXPECT_EQ(AttrAt(23, column), 0x99);
}

TEST(StatusLine, SwitchedOffDrawsNothing) {
  RunEditorWith(Script{});
  std::string before = ScreenGlyphs(0, 24);
  platform::ClearScreenMemory();
  std::string cleared = ScreenGlyphs(0, 24);
  DrawStatusFrame(0);
  UpdateStatusLine(0, 0, 79, 399, 7, 0, "NAME", testing::Session().characterSet);
  EXPECT_EQ(ScreenGlyphs(0, 24), cleared);
  // Makes sure that the editor had drawn something; otherwise two blank screens would match and
  // prove nothing.
  EXPECT_NE(before, cleared);
}

// The digits are those of the largest value shown, one less than the count. With pixel rows a line
// counts twice: 500 lines reach 999 and need three digits, 501 lines reach 1001 and need four.
// 10000 lines reach 19999 and need five, or 9999 and four without pixels.
TEST(StatusLine, DigitsFollowTheRowsYCounts) {
  struct Case {
    int columns;
    int lines;
    bool pixelRows;
    StatusDigits digits;
  };
  const Case cases[] = {
      {80, 400, false, {2, 3, false}},   {80, 400, true, {2, 3, true}},
      {80, 500, true, {2, 3, true}},     {80, 501, true, {2, 4, true}},
      {80, 1001, false, {2, 4, false}},  {101, 5000, true, {3, 4, true}},
      {1000, 10000, true, {3, 5, true}}, {1000, 10000, false, {3, 4, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatusDigitsFor(BlankCanvas(c.columns, c.lines), c.pixelRows), c.digits)
        << c.columns << "x" << c.lines << " pixels " << c.pixelRows;
  }
}

// The widest fields still leave the pixel mark its two columns before
// iCEColor.
TEST(StatusLine, ThePixelMarkFitsBesideTheWidestYField) {
  RunEditorWith(Script{});
  StatusDigits widest{3, 5, true};
  UpdateStatusLine(0, -1, 999, 19999, 7, 0, "NAME", testing::Session().characterSet, widest);
  EXPECT_EQ(testing::Glyphs(platform::headless::RowText(23).substr(0, 30)),
            "▒█X:▌999▐ Y:▌19999▐pxiCEColor:");
  for (int column = 19; column <= 20; ++column) EXPECT_EQ(AttrAt(23, column), 0x79);
  UpdateStatusLine(0, -1, 999, 9999, 7, 0, "NAME", testing::Session().characterSet,
                   StatusDigits{3, 4, false});
  EXPECT_EQ(testing::Glyphs(platform::headless::RowText(23).substr(0, 30)),
            "▒█X:▌999▐ Y:▌9999▐███iCEColor:")
      << "the mark goes with the pixels";
}

// Numbers are padded on the left with spaces to the given width. Both switch texts are three
// characters long, so either one fully covers the other in its field.
TEST(StatusLine, RightJustifyAndOnOffText) {
  EXPECT_EQ(RightJustify(2, 0), " 0");
  EXPECT_EQ(RightJustify(2, 79), "79");
  EXPECT_EQ(RightJustify(3, 5), "  5");
  EXPECT_EQ(RightJustify(3, 399), "399");
  EXPECT_EQ(OnOffText(-1), " ON");
  EXPECT_EQ(OnOffText(0), "OFF");
}

}  // namespace
}  // namespace cellsmith
