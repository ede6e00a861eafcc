/*
 * Drives the cursor, page and Enter keys against the edges of a 400-line canvas and checks where
 * cursor and viewport end up. A case's script first walks to the edge and then presses the key
 * under test, and ExpectPosition reads the result from the session. With the status line shown the
 * viewport has 22 rows, 0 to 21, so the furthest topLine is 400 - 22 = 378. Two more tests check
 * the repaint after a scroll and the text cursor's place and shape.
 */
#include <gtest/gtest.h>

#include "cellsmith/edit/editor.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using testing::CanvasGlyphs;
using testing::Glyphs;
using testing::Repeat;
using testing::RunEditorWith;
using testing::Script;

Script Keys(std::initializer_list<std::pair<ScanCode, int>> presses) {
  Script script;
  for (auto [code, n] : presses) Repeat(script, code, n);
  return script;
}

struct Position {
  int column;
  int line;
  int topLine;
  int cursorRow;
};

struct KeyCase {
  const char* what;
  Script script;
  Position expected;
};

void ExpectPosition(const Position& expected, const char* what) {
  EXPECT_EQ(testing::Session().cursor.column, expected.column) << what;
  EXPECT_EQ(testing::Session().cursor.line, expected.line) << what;
  EXPECT_EQ(testing::Session().viewport.topLine, expected.topLine) << what;
  EXPECT_EQ(testing::Session().viewport.cursorRow, expected.cursorRow) << what;
  // Holds whatever the table says: the three fields must agree with each other, or the cursor
  // would be drawn on a row that shows another line.
  EXPECT_EQ(testing::Session().cursor.line,
            testing::Session().viewport.topLine + testing::Session().viewport.cursorRow)
      << what;
}

TEST(EditorKeys, CursorAndViewportKeysAtTheEdges) {
  const KeyCase cases[] = {
      {"Left on column 0", Keys({{ScanCode::Left, 1}}), {0, 0, 0, 0}},
      {"Right on column 79", Keys({{ScanCode::End, 1}, {ScanCode::Right, 1}}), {79, 0, 0, 0}},
      {"Home", Keys({{ScanCode::End, 1}, {ScanCode::Home, 1}}), {0, 0, 0, 0}},
      {"Up on line 0", Keys({{ScanCode::Up, 1}}), {0, 0, 0, 0}},
      {"Down to the last row", Keys({{ScanCode::Down, 21}}), {0, 21, 0, 21}},
      {"Down on the last row scrolls", Keys({{ScanCode::Down, 22}}), {0, 22, 1, 21}},
      {"Up on row 0 scrolls back",
       Keys({{ScanCode::Down, 22}, {ScanCode::Up, 21}, {ScanCode::Up, 1}}),
       {0, 0, 0, 0}},
      {"Down on line 399", Keys({{ScanCode::CtrlEnd, 1}, {ScanCode::Down, 1}}), {0, 399, 378, 21}},
      {"PgDn to topLine 350", Keys({{ScanCode::PgDn, 14}}), {0, 350, 350, 0}},
      {"PgDn from topLine 350", Keys({{ScanCode::PgDn, 15}}), {0, 375, 375, 0}},
      {"PgDn from topLine 351 jumps to the end",
       Keys({{ScanCode::Down, 22}, {ScanCode::PgDn, 14}, {ScanCode::PgDn, 1}}),
       {0, 399, 378, 21}},
      {"PgDn keeps the row", Keys({{ScanCode::Down, 3}, {ScanCode::PgDn, 1}}), {0, 28, 25, 3}},
      {"PgUp from topLine 24 goes to the top",
       Keys({{ScanCode::Down, 45}, {ScanCode::PgUp, 1}}),
       {0, 0, 0, 0}},
      {"PgUp from topLine 25 keeps the row",
       Keys({{ScanCode::Down, 3}, {ScanCode::PgDn, 1}, {ScanCode::PgUp, 1}}),
       {0, 3, 0, 3}},
      {"Ctrl+End keeps the column",
       Keys({{ScanCode::Right, 7}, {ScanCode::CtrlEnd, 1}}),
       {7, 399, 378, 21}},
      {"Ctrl+Home keeps the column",
       Keys({{ScanCode::Right, 7}, {ScanCode::CtrlEnd, 1}, {ScanCode::CtrlHome, 1}}),
       {7, 0, 0, 0}},
      {"Enter moves to column 0 of the next line",
       Keys({{ScanCode::Right, 5}}).Keys("\r"),
       {0, 1, 0, 1}},
      {"Enter on the last row scrolls",
       Keys({{ScanCode::Down, 21}, {ScanCode::Right, 5}}).Keys("\r"),
       {0, 22, 1, 21}},
      {"Enter on line 399 changes nothing",
       Keys({{ScanCode::CtrlEnd, 1}, {ScanCode::Right, 5}}).Keys("\r"),
       {5, 399, 378, 21}},
  };
  for (const KeyCase& c : cases) {
    RunEditorWith(c.script);
    ExpectPosition(c.expected, c.what);
  }
}

TEST(EditorKeys, ScrollingRepaintsTheViewportFromTheCanvas) {
  Script script;
  // Ctrl+End keeps the column, which is 3 after "top", so Home is needed for "end" to start at
  // column 0.
  script.Keys("top").Ext(ScanCode::CtrlEnd).Ext(ScanCode::Home).Keys("end");
  RunEditorWith(script);
  EXPECT_EQ(CanvasGlyphs(399), "end");
  EXPECT_EQ(Glyphs(platform::headless::RowText(21).substr(0, 3)), "end");
  // Untouched canvas cells hold character 0, not a space, and the repaint carries them to the
  // screen as they are.
  EXPECT_EQ(platform::headless::RowText(0), std::string(80, '\0'));  // line 378
  EXPECT_EQ(CanvasGlyphs(0).substr(0, 3), "top");
}

TEST(EditorKeys, TextCursorFollowsTheEditingPosition) {
  Script script;
  Repeat(script, ScanCode::Down, 4);
  Repeat(script, ScanCode::Right, 9);
  RunEditorWith(script);
  // Four Downs do not scroll, so the screen row equals the canvas line.
  EXPECT_EQ(platform::Cursor().row, 4);
  EXPECT_EQ(platform::Cursor().column, 9);
  EXPECT_TRUE(platform::CursorShown());
  EXPECT_EQ(platform::Cursor().firstScanLine, 0);
  EXPECT_EQ(platform::Cursor().lastScanLine, 4);
}

}  // namespace
}  // namespace cellsmith
