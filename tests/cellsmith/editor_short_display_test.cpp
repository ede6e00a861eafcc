// A display shorter than 25 rows (a stock xterm's 24, tmux's 23 under its
// status bar, down to 10) in the running editor: the mode follows it as it
// does a taller one, so the canvas shows fewer lines and the status line
// sits on the last three rows; a dialog is drawn for 25 rows while it is
// open, and the display's size comes back when it closes.
#include <gtest/gtest.h>

#include <string>

#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::CharAt;
using platform::headless::RowText;
using testing::InDirectory;
using testing::Options;
using testing::RunEditorWith;
using testing::Script;
using testing::TempDir;

Options Rows(int rows) {
  Options options;
  options.displayRows = rows;
  return options;
}

class ShortDisplay : public ::testing::TestWithParam<int> {};

TEST_P(ShortDisplay, TheStatusLineTakesTheLastRowsAndTheCanvasTheRest) {
  int rows = GetParam();
  int canvasRows = rows - 3;
  // Down to the first line below the view: the view moves by one.
  Script script = Script().Keys("a");
  RunEditorWith(testing::Repeat(script, ScanCode::Down, canvasRows).Keys("z"), Rows(rows));
  EXPECT_EQ(platform::ScreenRows(), rows);
  EXPECT_EQ(testing::Session().viewport.lastRow, canvasRows - 1);
  EXPECT_EQ(testing::Session().viewport.topLine, 1);
  EXPECT_EQ(CharAt(canvasRows - 1, 1), 'z') << "the canvas's last row shows line " << canvasRows;
  EXPECT_EQ(CharAt(rows - 3, 1), 223) << "the frame's top";
  EXPECT_EQ(RowText(rows - 2).substr(2, 2), "X:");
  EXPECT_EQ(RowText(rows - 2).substr(5, 2), " 2");
  EXPECT_EQ(std::stoi(RowText(rows - 2).substr(12, 3)), canvasRows);
  EXPECT_EQ(RowText(rows - 1).substr(10, 5), "File:");
  EXPECT_EQ(RowText(rows - 1).substr(33, 6), "FKeys:");
}

TEST_P(ShortDisplay, ADialogIsDrawnWholeAndTheDisplaySizeComesBack) {
  int rows = GetParam();
  TempDir dir;
  InDirectory in(dir.path());
  // The save dialog's format box lies on rows 15-20, below a short display.
  RunEditorWith(Script().Keys("x").Ext(ScanCode::AltS), Rows(rows));
  EXPECT_EQ(platform::ScreenRows(), 25);
  EXPECT_NE(RowText(16).find("Save File [Save Format]:"), std::string::npos)
      << testing::ScreenGlyphs(0, 24);
  EXPECT_NE(RowText(18).find("Binary, ASCII"), std::string::npos) << RowText(18);

  RunEditorWith(Script().Keys("x").Ext(ScanCode::AltS).Keys("A").Keys("demo\r\r"), Rows(rows));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "demo.ANS"));
  EXPECT_EQ(platform::ScreenRows(), rows);
  EXPECT_EQ(CharAt(rows - 3, 1), 223) << "the status frame drawn again on the last rows";
  EXPECT_NE(RowText(rows - 1).find("Saved demo.ANS"), std::string::npos) << RowText(rows - 1);
  EXPECT_EQ(CharAt(0, 0), 'x') << "the canvas drawn again";
}

TEST_P(ShortDisplay, TheLoadBrowserKeepsItsRows) {
  int rows = GetParam();
  TempDir dir;
  testing::WriteBytes(dir.File("ONE.ANS"), "One");
  InDirectory in(dir.path());
  RunEditorWith(Script().Ext(ScanCode::AltL), Rows(rows));
  EXPECT_EQ(platform::ScreenRows(), 25);
  EXPECT_NE(RowText(4).find("ONE     .ANS"), std::string::npos) << testing::ScreenGlyphs(0, 24);
  RunEditorWith(Script().Ext(ScanCode::AltL).Keys("\r"), Rows(rows));
  EXPECT_EQ(testing::CanvasGlyphs(0), "One");
  EXPECT_EQ(platform::ScreenRows(), rows);
  EXPECT_EQ(RowText(rows - 1).substr(16, 8), "ONE     ");
}

// The key help is drawn on the dialog's 25 rows: its first page holds the
// lines it holds on a 25-row display, and as many pages turn.
TEST_P(ShortDisplay, TheKeyHelpPagesAsOnTwentyFiveRows) {
  auto boxOn = [](int rows) {
    std::string box;
    Script script;
    script.Ext(ScanCode::AltH).Call([&box] {
      // The box's columns on the rows above a 25-row display's status line.
      for (int row = 0; row < 22; ++row) box += testing::Glyphs(RowText(row).substr(2, 76)) + "\n";
    });
    RunEditorWith(script.Key("\x1b"), Rows(rows));
    return box;
  };
  std::string tall = boxOn(25);
  ASSERT_NE(tall.find("Page 1 of 4"), std::string::npos) << tall;
  EXPECT_EQ(boxOn(GetParam()), tall);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShortDisplay, ::testing::Values(23, 10));

// Fewer than 10 rows is no mode: the editor keeps 10 (the terminal backend
// asks for a larger terminal instead of drawing).
TEST(ShortDisplay, NineRowsKeepTen) {
  RunEditorWith(Script().Keys("a"), Rows(9));
  EXPECT_EQ(platform::ScreenRows(), 10);
  EXPECT_EQ(RowText(9).substr(10, 5), "File:");
}

}  // namespace
}  // namespace cellsmith
