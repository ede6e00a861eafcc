#include <gtest/gtest.h>

#include "cellsmith/core/editor_state.h"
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
  canvas.bytes[0] = 'x';
  RunEditorWith(Script{});
  for (int i = 0; i < kCanvasBytes; i += 2) {
    ASSERT_EQ(canvas.bytes[i], 0) << i;
    ASSERT_EQ(canvas.bytes[i + 1], 7) << i;
  }
  for (int row = 0; row <= 21; ++row) {
    for (int column = 0; column < 80; ++column) {
      ASSERT_EQ(CharAt(row, column), 0);
      ASSERT_EQ(AttrAt(row, column), 7);
    }
  }
}

TEST(EditorStartUp, StateRecordHasItsDefaults) {
  editor.fileName = "OLD";
  RunEditorWith(Script{});
  EXPECT_EQ(editor.cursor.column, 0);
  EXPECT_EQ(editor.cursor.line, 0);
  EXPECT_EQ(editor.viewport.topLine, 0);
  EXPECT_EQ(editor.viewport.cursorRow, 0);
  EXPECT_EQ(editor.viewport.lastRow, 21);
  EXPECT_EQ(editor.foreground, 7);
  EXPECT_EQ(editor.background, 0);
  EXPECT_EQ(editor.bright, 0);
  EXPECT_EQ(editor.blink, 0);
  EXPECT_EQ(editor.insertMode, 0);
  EXPECT_EQ(editor.iceColor, 0);
  EXPECT_EQ(editor.statusLine, -1);
  EXPECT_EQ(editor.fileName, "");
  EXPECT_EQ(editor.loadPath, "./");
  EXPECT_EQ(editor.loadFilespec, "*.*");
}

TEST(EditorStartUp, CursorPointerAndBlinkMode) {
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
