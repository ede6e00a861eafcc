/*
 * Checks that the editor uses all 25 screen rows once the status line is off. Each script begins
 * with WithoutStatusLine and Then adds the keys of the case. One test reads cursor and viewport
 * from the session after the run, the other compares screen memory with the canvas.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "cellsmith/edit/editor.h"
#include "platform/text/mouse.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using testing::Presses;
using testing::RunEditorWith;
using testing::Script;

// The options dialog switches the status line off: Alt+O, Down to the
// second item, Right toggles it, Esc closes.
Script WithoutStatusLine() {
  Script script;
  script.Ext(ScanCode::AltO).Ext(ScanCode::Down).Ext(ScanCode::Right).Keys("\x1b");
  return script;
}

// Takes its first script by value, so a script passed in by name is left as it was.
Script Then(Script script, const Script& more) {
  for (const auto& event : more.events) script.events.push_back(event);
  return script;
}

TEST(EditorFullScreen, ViewportKeysUseAll25Rows) {
  struct Case {
    const char* what;
    Script script;
    int line;
    int topLine;
    int cursorRow;
  };
  Case cases[] = {
      {"Ctrl+End", Then(WithoutStatusLine(), Script{}.Ext(ScanCode::CtrlEnd)), 399, 375, 24},
      {"Down to row 24", Then(WithoutStatusLine(), Presses(ScanCode::Down, 24)), 24, 0, 24},
      {"Down past row 24 scrolls", Then(WithoutStatusLine(), Presses(ScanCode::Down, 25)), 25, 1,
       24},
      {"PgDn from topLine 350", Then(WithoutStatusLine(), Presses(ScanCode::PgDn, 15)), 375, 375,
       0},
      {"PgDn from topLine 351",
       Then(Then(WithoutStatusLine(), Presses(ScanCode::Down, 25)), Presses(ScanCode::PgDn, 15)),
       399, 375, 24},
      {"pointer on row 24 scrolls down",
       Then(WithoutStatusLine(), Script{}.Mouse(3, 24, false).Idle(2)), 1, 1, 0},
  };
  for (const Case& c : cases) {
    RunEditorWith(c.script);
    EXPECT_EQ(testing::Session().viewport.lastRow, 24) << c.what;
    EXPECT_EQ(testing::Session().cursor.line, c.line) << c.what;
    EXPECT_EQ(testing::Session().viewport.topLine, c.topLine) << c.what;
    EXPECT_EQ(testing::Session().viewport.cursorRow, c.cursorRow) << c.what;
  }
}

TEST(EditorFullScreen, CanvasCoversTheStatusLineRows) {
  // 23 Downs reach row 23 without scrolling, so screen row and canvas line are the same number in
  // the loop below.
  Script script = Then(WithoutStatusLine(), Presses(ScanCode::Down, 23));
  script.Keys("low");
  RunEditorWith(script);
  for (int row = 0; row < 25; ++row) {
    EXPECT_EQ(std::memcmp(platform::ScreenMemory() + row * testing::kLineBytes,
                          testing::DocLine(row), testing::kLineBytes),
              0)
        << "screen row " << row;
  }
  EXPECT_EQ(platform::headless::RowText(23).substr(0, 3), "low");
}

}  // namespace
}  // namespace cellsmith
