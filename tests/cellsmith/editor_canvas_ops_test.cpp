/*
 * Checks two screen helpers against a running editor session: one writes coloured text into screen
 * cells, the other changes the last row the canvas may use. Each case first runs the editor with
 * an empty script, because the helpers work on the session, document and screen that run leaves
 * behind. The resize cases then overwrite the session's viewport and cursor line before the call
 * and read the results back from the same session.
 */
#include <gtest/gtest.h>

#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/mouse.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::headless::AttrAt;
using platform::headless::CharAt;
using testing::RunEditorWith;
using testing::Script;

TEST(WriteTextAt, WrapsPastColumn79AndAdvancesThePosition) {
  RunEditorWith(Script{});
  int16_t row = 23;
  int16_t column = 78;
  // Row and column are passed as variables because the call moves them on: "ab" fills columns 78
  // and 79, "cde" starts row 24, and the position ends at column 3. Foreground 9 on background 1
  // gives 0x19.
  WriteTextAt("abcde", row, column, 9, 1);
  EXPECT_EQ(CharAt(23, 78), 'a');
  EXPECT_EQ(CharAt(23, 79), 'b');
  EXPECT_EQ(CharAt(24, 0), 'c');
  EXPECT_EQ(CharAt(24, 2), 'e');
  EXPECT_EQ(AttrAt(24, 2), 0x19);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(column, 3);
}

TEST(WriteTextAt, EmptyTextWritesNothing) {
  RunEditorWith(Script{});
  uint8_t before = CharAt(3, 3);
  int16_t row = 3;
  int16_t column = 3;
  WriteTextAt("", row, column, 15, 0);
  EXPECT_EQ(CharAt(3, 3), before);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 3);
}

struct ResizeCase {
  Viewport before;
  int16_t line;
  int16_t newLastRow;
  Viewport after;
  int16_t lineAfter;
};

// The cursor line must equal topLine plus cursorRow, and the last visible line may not pass 399.
// Growing to row 24 thus caps topLine at 375: from 377 with the cursor on row 10, the row stays
// and the line drops from 387 to 385.
TEST(ResizeViewport, KeepsTheInvariantsWhenTheStatusLineIsSwitched) {
  const ResizeCase cases[] = {
      {{377, 10, 21}, 387, 24, {375, 10, 24}, 385},  // hiding near the end
      {{375, 21, 21}, 396, 24, {375, 21, 24}, 396},  // hiding with room to spare
      {{100, 24, 24}, 124, 21, {100, 21, 21}, 121},  // showing, cursor below row 21
      {{375, 24, 24}, 399, 21, {375, 21, 21}, 396},  // showing at the very end
      {{50, 5, 24}, 55, 21, {50, 5, 21}, 55},        // showing, cursor above row 21
  };
  for (const ResizeCase& c : cases) {
    RunEditorWith(Script{});
    testing::Session().viewport = c.before;
    testing::Session().cursor.line = c.line;
    ResizeViewport(testing::Doc(), testing::Session(), c.newLastRow);
    EXPECT_EQ(testing::Session().viewport.topLine, c.after.topLine);
    EXPECT_EQ(testing::Session().viewport.cursorRow, c.after.cursorRow);
    EXPECT_EQ(testing::Session().viewport.lastRow, c.after.lastRow);
    EXPECT_EQ(testing::Session().cursor.line, c.lineAfter);
    EXPECT_EQ(testing::Session().cursor.line,
              testing::Session().viewport.topLine + testing::Session().viewport.cursorRow);
  }
}

TEST(ResizeViewport, LimitsThePointerToTheNewViewport) {
  RunEditorWith(Script{});
  // Row 24 has to be opened first so that the report can land there; the later shrink must pull
  // the pointer up by itself, with no new report.
  ResizeViewport(testing::Doc(), testing::Session(), 24);
  platform::MouseReport(10, 24, false);
  EXPECT_EQ(platform::MouseRow(), 24);
  ResizeViewport(testing::Doc(), testing::Session(), 21);
  EXPECT_EQ(platform::MouseRow(), 21);
}

}  // namespace
}  // namespace cellsmith
