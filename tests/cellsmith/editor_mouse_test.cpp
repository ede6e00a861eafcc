/*
 * Feeds scripted pointer reports, clicks and wheel turns to the running editor and checks where
 * the cursor, the view and the pointer end up. RunEditorWith plays a script to its end, and the
 * assertions then read the session and platform state that the run left behind, so they have to
 * come before the next run. The numbers rest on a view of 22 rows (0 to 21) over a canvas of 400
 * lines, which makes 378 the largest topLine.
 */
#include <gtest/gtest.h>

#include "cellsmith/edit/editor.h"
#include "platform/text/mouse.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using testing::CanvasGlyphs;
using testing::Presses;
using testing::Repeat;
using testing::RunEditorWith;
using testing::Script;

// A script and the state expected after it. In each row of the table line equals topLine +
// cursorRow, as in 105 = 100 + 5, so a changed expectation has to keep that sum.
struct MouseCase {
  const char* what;
  Script script;
  int column;
  int line;
  int topLine;
  int cursorRow;
};

TEST(EditorMouse, ClicksDragsAndEdgeScrolling) {
  MouseCase cases[] = {
      {"click with topLine 100", Presses(ScanCode::PgDn, 4).Click(40, 5), 40, 105, 100, 5},
      {"drag follows the pointer",
       Script{}.Mouse(10, 3, true).Mouse(15, 6, true).Mouse(20, 7, true).Mouse(20, 7, false), 20, 7,
       0, 7},
      {"top row with topLine 10, cursor on the last row",
       Presses(ScanCode::Down, 31).Mouse(5, 0, false).Idle(3), 0, 30, 9, 21},
      {"top row with topLine 10, cursor above the last row",
       Presses(ScanCode::Down, 31).Ext(ScanCode::Up).Mouse(5, 0, false).Idle(3), 0, 30, 9, 21},
      {"top row with topLine 0", Script{}.Mouse(5, 0, false).Idle(3), 0, 0, 0, 0},
      {"bottom row, cursor on row 0", Script{}.Mouse(5, 21, false).Idle(3), 0, 1, 1, 0},
      {"bottom row, cursor below row 0", Presses(ScanCode::Down, 4).Mouse(5, 21, false).Idle(3), 0,
       4, 1, 3},
      {"bottom row at the end of the canvas",
       Script{}.Ext(ScanCode::CtrlEnd).Mouse(5, 21, false).Idle(3), 0, 399, 378, 21},
      {"each touch of the edge scrolls one line",
       Script{}
           .Mouse(5, 21, false)
           .Mouse(5, 20, false)
           .Mouse(5, 21, false)
           .Mouse(6, 19, false)
           .Mouse(6, 21, false)
           .Idle(2),
       0, 3, 3, 0},
      {"reports that stay on the edge row scroll once",
       Presses(ScanCode::PgDn, 1)
           .Mouse(5, 0, false)
           .Mouse(9, 0, false)
           .Mouse(30, 0, false)
           .Mouse(12, 0, false)
           .Idle(2),
       0, 25, 24, 1},
      {"moving across the status panel scrolls once",
       Script{}
           .Mouse(5, 22, false)
           .Mouse(6, 23, false)
           .Mouse(7, 24, false)
           .Mouse(70, 23, false)
           .Mouse(3, 22, false)
           .Idle(2),
       0, 1, 1, 0},
      {"a click on the latched edge row lands there, and the pointer left there scrolls",
       Presses(ScanCode::PgDn, 1).Mouse(5, 0, false).Click(8, 0).Idle(2), 8, 24, 23, 1},
      {"a click while a dialog is open is ignored",
       Script{}.Ext(ScanCode::AltX).Click(40, 5).Keys("n").Idle(2), 0, 0, 0, 0},
  };
  for (const MouseCase& c : cases) {
    RunEditorWith(c.script);
    EXPECT_EQ(testing::Session().cursor.column, c.column) << c.what;
    EXPECT_EQ(testing::Session().cursor.line, c.line) << c.what;
    EXPECT_EQ(testing::Session().viewport.topLine, c.topLine) << c.what;
    EXPECT_EQ(testing::Session().viewport.cursorRow, c.cursorRow) << c.what;
  }
}

// The scroll puts the pointer one row inside the view, from 0 to 1 or from 21 to 20, and keeps its
// column.
TEST(EditorMouse, EdgeScrollMovesThePointerOffTheEdge) {
  RunEditorWith(Presses(ScanCode::PgDn, 1).Mouse(33, 0, false).Idle(2));
  EXPECT_EQ(platform::MouseRow(), 1);
  EXPECT_EQ(platform::MouseColumn(), 33);
  RunEditorWith(Script{}.Mouse(33, 21, false).Idle(2));
  EXPECT_EQ(platform::MouseRow(), 20);
}

// While the pointer is latched, a report from the same edge row changes only its column. A report
// from another row, here row 4, is taken as it stands.
TEST(EditorMouse, LatchedPointerFollowsAlongTheRowAndLetsGoOffIt) {
  RunEditorWith(Presses(ScanCode::PgDn, 1).Mouse(33, 0, false).Mouse(50, 0, false).Idle(1));
  EXPECT_EQ(platform::MouseRow(), 1);  // the editor's move holds
  EXPECT_EQ(platform::MouseColumn(), 50);
  RunEditorWith(Presses(ScanCode::PgDn, 1).Mouse(33, 0, false).Mouse(33, 4, false).Idle(1));
  EXPECT_EQ(platform::MouseRow(), 4);
}

TEST(EditorMouse, WheelScrollsThreeLinesANotch) {
  Script onLastRow = Presses(ScanCode::PgDn, 1);
  Repeat(onLastRow, ScanCode::Down, 21).Wheel(9, 9, -1).Idle(1);
  struct {
    const char* what;
    Script script;
    int line, topLine, cursorRow;
  } cases[] = {
      {"down one notch: the cursor keeps its line",
       Presses(ScanCode::Down, 5).Wheel(9, 9, 1).Idle(1), 5, 3, 2},
      {"down two notches in one report", Script{}.Ext(ScanCode::Down).Wheel(9, 9, 2).Idle(1), 6, 6,
       0},
      {"up at the top of the canvas does nothing", Script{}.Wheel(9, 9, -1).Idle(1), 0, 0, 0},
      {"up from topLine 25: the cursor on the last row stays in view", onLastRow, 43, 22, 21},
      {"down near the end stops at the last screenful",
       Presses(ScanCode::CtrlEnd, 1).Ext(ScanCode::PgUp).Wheel(9, 9, 10).Idle(1), 378, 378, 0},
      {"a turn while a dialog is open is ignored",
       Script{}.Ext(ScanCode::AltX).Wheel(9, 9, 2).Keys("n").Idle(2), 0, 0, 0},
  };
  for (auto& c : cases) {
    RunEditorWith(c.script);
    EXPECT_EQ(testing::Session().cursor.line, c.line) << c.what;
    EXPECT_EQ(testing::Session().viewport.topLine, c.topLine) << c.what;
    EXPECT_EQ(testing::Session().viewport.cursorRow, c.cursorRow) << c.what;
  }
}

TEST(EditorMouse, PointerCannotLeaveTheViewportRows) {
  RunEditorWith(Script{}.Mouse(10, 24, true));
  EXPECT_EQ(testing::Session().viewport.cursorRow, 21);
  EXPECT_EQ(testing::Session().cursor.line, 21);
  EXPECT_TRUE(platform::MousePointerShown());
}

TEST(EditorMouse, ClickedCursorIsWhereTypingGoes) {
  RunEditorWith(Script{}.Click(12, 3).Keys("m"));
  // The twelve dots are the untouched cells, character 0, left of the typed letter.
  EXPECT_EQ(CanvasGlyphs(3), "············m");
}

}  // namespace
}  // namespace cellsmith
