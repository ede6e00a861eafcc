// Art wider and taller than the screen in the running editor: the view
// follows the cursor across as it does down, the keys and the mouse reach
// the document's own edges, and the status line's fields take the wider
// numbers. A display larger than 80 x 25 (a wide terminal, a large window)
// gets a screen as large as it, showing that much more of the art, and is
// followed when the user resizes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::CharAt;
using platform::headless::RowText;
using testing::Options;
using testing::RunEditorWith;
using testing::Script;
using testing::TempDir;
using testing::WriteBytes;

// A SAUCE record of an ANSI file of the given width, by hand.
std::string AnsiRecord(uint16_t width) {
  std::string r = "SAUCE00" + std::string(75, ' ') + "20261225" + std::string(4, '\0');
  r += char(1);
  r += char(1);
  r += char(width & 0xFF);
  r += char(width >> 8);
  r += std::string(30, '\0');
  return r;
}

// 160 columns: "L" at column 0, "R" at 159 and "M" at 100 on line 0.
std::string WideArt() {
  std::string line(160, ' ');
  line[0] = 'L';
  line[100] = 'M';
  line[159] = 'R';
  return line + "\x1b[A\r\n\x1a" + AnsiRecord(160);
}

Options Display(int columns, int rows) {
  Options options;
  options.displayColumns = columns;
  options.displayRows = rows;
  return options;
}

struct WideRun {
  TempDir dir;
  std::string path;
  WideRun() : path(dir.File("wide.ans")) { WriteBytes(path, WideArt()); }
};

TEST(WideArt, EndShowsTheLastColumnsAndHomeTheFirst) {
  WideRun wide;
  RunEditorWith(Script().Ext(ScanCode::End), {}, wide.path);
  EXPECT_EQ(testing::Session().cursor.column, 159);
  EXPECT_EQ(testing::Session().viewport.leftColumn, 80);
  EXPECT_EQ(CharAt(0, 79), 'R');
  EXPECT_EQ(CharAt(0, 20), 'M');
  // The X field takes three digits.
  EXPECT_EQ(testing::Glyphs(RowText(23).substr(0, 17)), "▒█X:▌159▐ Y:▌  0▐");

  RunEditorWith(Script().Ext(ScanCode::End).Ext(ScanCode::Home), {}, wide.path);
  EXPECT_EQ(testing::Session().viewport.leftColumn, 0);
  EXPECT_EQ(CharAt(0, 0), 'L');
}

TEST(WideArt, TypingPastTheScreensEdgeScrollsOneColumn) {
  WideRun wide;
  Script script;
  for (int i = 0; i < 79; ++i) script.Ext(ScanCode::Right);
  script.Keys("ab");
  RunEditorWith(script, {}, wide.path);
  EXPECT_EQ(CanvasCell(testing::Doc().canvas, 79, 0)[0], 'a');
  EXPECT_EQ(CanvasCell(testing::Doc().canvas, 80, 0)[0], 'b');
  EXPECT_EQ(testing::Session().viewport.leftColumn, 2);
  EXPECT_EQ(CharAt(0, 77), 'a');
  EXPECT_EQ(CharAt(0, 78), 'b');
}

TEST(WideArt, AClickPlacesTheCursorInTheColumnItShows) {
  WideRun wide;
  RunEditorWith(Script().Ext(ScanCode::End).Click(20, 3).Idle(2), {}, wide.path);
  EXPECT_EQ(testing::Session().cursor.column, 100);
  EXPECT_EQ(testing::Session().cursor.line, 3);
}

TEST(WideArt, TallArtReachesItsLastLineWithFourDigitsOfY) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 1500; ++i) text += "x\r\n";
  WriteBytes(dir.File("tall.ans"), text);
  RunEditorWith(Script().Ext(ScanCode::CtrlEnd), {}, dir.File("tall.ans"));
  EXPECT_EQ(testing::Doc().canvas.lines, 1500);
  EXPECT_EQ(testing::Session().cursor.line, 1499);
  EXPECT_EQ(testing::Glyphs(RowText(23).substr(0, 17)), "▒█X:▌ 0▐ Y:▌1499▐");

  RunEditorWith(Script().Ext(ScanCode::CtrlEnd).Ext(ScanCode::PgUp), {}, dir.File("tall.ans"));
  EXPECT_EQ(testing::Session().cursor.line, 1474);
}

TEST(LargeScreen, AWiderDisplayShowsMoreColumnsAndTheStatusLineAtItsBottom) {
  WideRun wide;
  RunEditorWith(Script().Idle(2), Display(132, 40), wide.path);
  EXPECT_EQ(platform::ScreenColumns(), 132);
  EXPECT_EQ(platform::ScreenRows(), 40);
  EXPECT_EQ(testing::Session().viewport.lastRow, 36);
  EXPECT_EQ(CharAt(0, 0), 'L');
  EXPECT_EQ(CharAt(0, 100), 'M');
  // The frame spans the width on rows 37-39, its fields where they are on
  // 80 columns.
  EXPECT_EQ(CharAt(37, 0), 176);
  EXPECT_EQ(CharAt(37, 130), 223);
  EXPECT_EQ(CharAt(37, 131), 178);
  EXPECT_EQ(CharAt(39, 131), 176);
  EXPECT_EQ(testing::Glyphs(RowText(38).substr(0, 17)), "▒█X:▌  0▐ Y:▌  0▐");

  // End scrolls only as far as the wider screen needs.
  RunEditorWith(Script().Ext(ScanCode::End), Display(132, 40), wide.path);
  EXPECT_EQ(testing::Session().viewport.leftColumn, 28);
  EXPECT_EQ(CharAt(0, 131), 'R');
  EXPECT_EQ(CharAt(0, 72), 'M');

  // A click far right and low lands in the cell it shows.
  RunEditorWith(Script().Click(120, 30).Idle(2), Display(132, 40), wide.path);
  EXPECT_EQ(testing::Session().cursor.column, 120);
  EXPECT_EQ(testing::Session().cursor.line, 30);
}

TEST(LargeScreen, ArtNarrowerThanTheScreenShowsWholeWithBlankCellsBeside) {
  WideRun wide;
  RunEditorWith(Script().Ext(ScanCode::End), Display(200, 50), wide.path);
  EXPECT_EQ(testing::Session().viewport.leftColumn, 0);
  EXPECT_EQ(CharAt(0, 159), 'R');
  EXPECT_EQ(CharAt(0, 160), 0);
  EXPECT_EQ(CharAt(0, 199), 0);
}

// Narrower than 80 columns keeps 80 (the terminal shows the left part);
// shorter than 25 rows gives a mode of the display's rows.
TEST(LargeScreen, ADisplayNarrowerThan80Keeps80ColumnsAndAShortOneGetsItsRows) {
  RunEditorWith(Script().Idle(2), Display(60, 20));
  EXPECT_EQ(platform::ScreenColumns(), 80);
  EXPECT_EQ(platform::ScreenRows(), 20);
  EXPECT_EQ(testing::Session().viewport.lastRow, 16);
}

TEST(LargeScreen, APageIsTheScreensHeight) {
  RunEditorWith(Script().Ext(ScanCode::PgDn), Display(80, 40));
  EXPECT_EQ(testing::Session().cursor.line, 40);
  EXPECT_EQ(testing::Session().viewport.topLine, 40);
}

// The resize keeps the cursor's line: the view moves round it.
TEST(LargeScreen, AResizedDisplayIsFollowedAndTheCursorsLineKept) {
  Script script = testing::Presses(ScanCode::Down, 30);
  script.Resize(120, 35).Idle(2);
  testing::Repeat(script, ScanCode::Down, 8);
  script.Call([] {
    EXPECT_EQ(platform::ScreenColumns(), 120);
    EXPECT_EQ(testing::Session().viewport.lastRow, 31);
    EXPECT_EQ(testing::Session().viewport.topLine, 9);
    EXPECT_EQ(testing::Session().viewport.cursorRow, 29);
    EXPECT_EQ(CharAt(32, 0), 176);
    EXPECT_EQ(CharAt(32, 119), 178);
  });
  script.Resize(80, 25).Idle(2).Keys("q");
  RunEditorWith(script);
  EXPECT_EQ(platform::ScreenColumns(), 80);
  EXPECT_EQ(platform::ScreenRows(), 25);
  EXPECT_EQ(testing::Session().cursor.line, 38);
  EXPECT_EQ(testing::Session().viewport.topLine, 17);
  EXPECT_EQ(testing::Session().viewport.cursorRow, 21);
  EXPECT_EQ(CanvasCell(testing::Doc().canvas, 0, 38)[0], 'q');
  EXPECT_EQ(CharAt(21, 0), 'q');
  EXPECT_EQ(testing::Glyphs(RowText(23).substr(0, 16)), "▒█X:▌ 1▐ Y:▌ 38▐");
  EXPECT_EQ(CharAt(24, 79), 176);
}

// A dialog stays where it was drawn while the screen beneath it follows the
// display: the canvas and the status line take the new size at once.
TEST(LargeScreen, AResizeWhileADialogIsOpenIsFollowedBeneathIt) {
  auto dialogRows = std::make_shared<std::vector<std::string>>();
  Script script;
  script.Keys("ab").Ext(ScanCode::AltX).Idle(1).Call([dialogRows] {
    for (int row = 1; row <= 21; ++row) dialogRows->push_back(RowText(row));
  });
  script.Resize(100, 30).Idle(2).Call([dialogRows] {
    EXPECT_EQ(platform::ScreenColumns(), 100);
    EXPECT_EQ(platform::ScreenRows(), 30);
    EXPECT_EQ(CharAt(27, 0), 176);
    EXPECT_EQ(CharAt(27, 99), 178);
    for (int row = 1; row <= 21; ++row) {
      EXPECT_EQ(RowText(row).substr(0, 80), (*dialogRows)[size_t(row - 1)]) << row;
      EXPECT_EQ(RowText(row).substr(80), std::string(20, '\0')) << row;
    }
  });
  script.Keys("n").Idle(2);
  RunEditorWith(script);
  ASSERT_EQ(dialogRows->size(), 21u);
  // The Exit prompt was what stood there.
  EXPECT_NE((*dialogRows)[3].find("Exit"), std::string::npos) << (*dialogRows)[3];
  EXPECT_EQ(platform::ScreenColumns(), 100);
  EXPECT_EQ(platform::ScreenRows(), 30);
  EXPECT_EQ(RowText(0).substr(0, 2), "ab");
  for (int row = 1; row <= 26; ++row) EXPECT_EQ(RowText(row), std::string(100, '\0')) << row;
  EXPECT_EQ(CharAt(27, 0), 176);
  EXPECT_EQ(CharAt(27, 99), 178);
}

}  // namespace
}  // namespace cellsmith
