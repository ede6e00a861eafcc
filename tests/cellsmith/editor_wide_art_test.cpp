// Art wider and taller than the screen in the running editor: the view
// follows the cursor across as it does down, the keys and the mouse reach
// the document's own edges, and the status line's fields take the wider
// numbers.
#include <gtest/gtest.h>

#include <string>

#include "cellsmith/core/editor.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::CharAt;
using platform::headless::RowText;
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

}  // namespace
}  // namespace cellsmith
