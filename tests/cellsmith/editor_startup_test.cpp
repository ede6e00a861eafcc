/*
 * Runs the editor with an empty script and checks the state it starts from: a blank canvas and
 * screen, the session defaults, and the cursor, pointer and blink settings. Document and session
 * are shared between runs, so two of the tests first leave something behind in the document and
 * expect the run to clear it.
 */
#include <gtest/gtest.h>

#include "cellsmith/edit/editor.h"
#include "platform/text/mouse.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::headless::AttrAt;
using platform::headless::CharAt;
using testing::RunEditorWith;
using testing::Script;

TEST(EditorStartUp, BlankCanvasFillsTheViewport) {
  // Whatever was on the canvas and the screen before goes.
  testing::Doc().canvas.bytes.data()[0] = 'x';
  RunEditorWith(Script{});
  // A cell is two bytes, the character and then its attribute, hence the step of 2. Blank means
  // character 0 in attribute 7, not a space.
  for (int i = 0; i < testing::kCanvasBytes; i += 2) {
    ASSERT_EQ(testing::Doc().canvas.bytes.data()[i], 0) << i;
    ASSERT_EQ(testing::Doc().canvas.bytes.data()[i + 1], 7) << i;
  }
  // Only the 22 canvas rows are compared; the status lines take the three rows below them.
  for (int row = 0; row <= 21; ++row) {
    for (int column = 0; column < 80; ++column) {
      ASSERT_EQ(CharAt(row, column), 0);
      ASSERT_EQ(AttrAt(row, column), 7);
    }
  }
}

TEST(EditorStartUp, StateRecordHasItsDefaults) {
  // A name left from before makes the check for an empty one below prove a reset.
  testing::Doc().fileName = "OLD";
  RunEditorWith(Script{});
  EXPECT_EQ(testing::Session().cursor.column, 0);
  EXPECT_EQ(testing::Session().cursor.line, 0);
  EXPECT_EQ(testing::Session().viewport.topLine, 0);
  EXPECT_EQ(testing::Session().viewport.cursorRow, 0);
  EXPECT_EQ(testing::Session().viewport.lastRow, 21);
  EXPECT_EQ(testing::Session().foreground, 7);
  EXPECT_EQ(testing::Session().background, 0);
  EXPECT_EQ(testing::Session().bright, 0);
  EXPECT_EQ(testing::Session().blink, 0);
  EXPECT_EQ(testing::Session().insertMode, 0);
  EXPECT_EQ(testing::Doc().iceColor, 0);
  EXPECT_EQ(testing::Session().statusLine, -1);
  EXPECT_EQ(testing::Doc().fileName, "");
  EXPECT_EQ(testing::Session().loadPath, "./");
  EXPECT_EQ(testing::Session().loadFilespec, "*.*");
}

TEST(EditorStartUp, CursorPointerAndBlinkMode) {
  // The pointer's state comes from the record the run returns; the other checks read the platform
  // after the run has ended.
  testing::EditorRun run = RunEditorWith(Script{});
  EXPECT_TRUE(run.pointerShown);
  EXPECT_TRUE(platform::CursorShown());
  EXPECT_EQ(platform::Cursor().row, 0);
  EXPECT_EQ(platform::Cursor().column, 0);
  EXPECT_EQ(platform::Cursor().firstScanLine, 0);
  EXPECT_EQ(platform::Cursor().lastScanLine, 4);
  EXPECT_TRUE(platform::BlinkMode());
  EXPECT_NE(platform::CurrentTerminationHook(), nullptr);
}

}  // namespace
}  // namespace cellsmith
