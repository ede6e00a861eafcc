// The canvas at the size one wants: Alt+E's dialog as one undo step, and
// --size for the blank canvas at start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellsmith/app/command_line.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/art/canvas_resize.h"
#include "cellsmith/art/undo_history.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::RowText;
using testing::RunEditorWith;
using testing::Script;

// Typed into a size field to take away one digit.
const platform::Key kBackspace = "\b";

// A canvas whose every cell names its place: character 'a' + column,
// attribute the line.
Canvas Numbered(int columns, int lines) {
  // Only the size of the blank canvas matters here, since both bytes of its cells are overwritten.
  // In the 4 by 3 canvas the resize test uses, attributes run from 0 to 2, so a kept cell cannot
  // pass for a new blank one, whose attribute is 7.
  Canvas canvas = BlankCanvas(columns, lines);
  for (int line = 0; line < lines; ++line) {
    for (int column = 0; column < columns; ++column) {
      CanvasCell(canvas, column, line)[0] = uint8_t('a' + column);
      CanvasCell(canvas, column, line)[1] = uint8_t(line);
    }
  }
  return canvas;
}

TEST(CanvasResize, CellsKeepTheirPlacesOutsideOnesAreCutNewOnesBlank) {
  // Starting from 4 by 3, these shrink both ways, grow both ways, shrink one way while growing the
  // other, cut to a single cell, and keep the size.
  const struct { int columns, lines; } cases[] = {{3, 2}, {6, 5}, {2, 7}, {7, 1}, {1, 1}, {4, 3}};
  for (const auto& c : cases) {
    Canvas canvas = Numbered(4, 3);
    ResizeCanvas(canvas, c.columns, c.lines);
    std::string label = std::to_string(c.columns) + "x" + std::to_string(c.lines);
    // These are assertions because the loops below read cells by the wanted size and would run
    // past the bytes if the canvas were smaller.
    ASSERT_EQ(canvas.columns, c.columns) << label;
    ASSERT_EQ(canvas.lines, c.lines) << label;
    // Two bytes a cell, character and attribute: 6 by 5 makes 60 bytes.
    ASSERT_EQ(canvas.bytes.size(), size_t(c.columns * c.lines * 2)) << label;
    for (int line = 0; line < c.lines; ++line) {
      for (int column = 0; column < c.columns; ++column) {
        bool kept = column < 4 && line < 3;
        const uint8_t* cell = CanvasCell(canvas, column, line);
        EXPECT_EQ(cell[0], kept ? 'a' + column : 0) << label << " " << column << "," << line;
        EXPECT_EQ(cell[1], kept ? line : 7) << label << " " << column << "," << line;
      }
    }
  }
  Canvas canvas = Numbered(4, 3);
  ResizeCanvas(canvas, 5000, 0);
  EXPECT_EQ(canvas.columns, kMaxCanvasColumns) << "brought within the limits";
  EXPECT_EQ(canvas.lines, 1);
}

// Alt+E, the width field emptied and typed, then the height's.
Script SizeKeys(const std::string& width, const std::string& height) {
  // The backspaces count on fields that open with 80 and 400, two digits and three, so these keys
  // suit only a canvas still at its starting size. Enter after the width moves on to the height,
  // and Enter there submits both.
  Script script;
  script.Ext(ScanCode::AltE);
  for (int i = 0; i < 2; ++i) script.Key(kBackspace);
  script.Keys(width + "\r");
  for (int i = 0; i < 3; ++i) script.Key(kBackspace);
  script.Keys(height + "\r");
  return script;
}

TEST(CanvasSize, AltESetsTheSizeAsOneUndoStepAndKeepsTheCursorInside) {
  Script typed;
  typed.Keys("abcde");
  for (int i = 0; i < 3; ++i) typed.Ext(ScanCode::Down);
  typed.Keys("z");  // column 6, line 3
  Script resized = testing::Join({typed, SizeKeys("3", "2")});

  RunEditorWith(typed);
  // Taken from a run without the dialog, as the number the resized run must exceed by exactly one.
  size_t typedSteps = HistorySize(testing::Doc()).undoSteps;
  // A copy of the script gets the extra key, so typed itself stays as it was.
  RunEditorWith(Script(typed).Ext(ScanCode::AltE));
  EXPECT_NE(RowText(6).find("Width  (1-1000)  : 80"), std::string::npos) << RowText(6);
  EXPECT_NE(RowText(7).find("Height (1-10000) : 400"), std::string::npos) << RowText(7);

  RunEditorWith(resized);
  const Document& document = testing::Doc();
  ASSERT_EQ(document.canvas.columns, 3);
  ASSERT_EQ(document.canvas.lines, 2);
  // The 12 bytes are 3 columns by 2 lines by 2 bytes. The length is passed because a string built
  // from the bare literal would end at its first zero byte, and the literal is split because b and
  // c would otherwise be read as further hex digits of the escape before them.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(document.canvas.bytes.data()), 12),
            std::string("a\x07"
                        "b\x07"
                        "c\x07"
                        "\0\x07"
                        "\0\x07"
                        "\0\x07",
                        12));
  EXPECT_EQ(testing::Session().cursor.column, 2);
  EXPECT_EQ(testing::Session().cursor.line, 1);
  EXPECT_EQ(HistorySize(document).undoSteps, typedSteps + 1);
  EXPECT_EQ(RowText(2), std::string(80, '\0')) << "no rows past the canvas's end";

  RunEditorWith(Script(resized).Ext(ScanCode::AltZ));
  ASSERT_EQ(testing::Doc().canvas.columns, 80);
  ASSERT_EQ(testing::Doc().canvas.lines, 400);
  EXPECT_EQ(testing::CanvasGlyphs(0), "abcde");
  EXPECT_EQ(testing::CanvasGlyphs(3), "·····z") << "cut cells come back";

  // Redo applies the smaller size again from the restored canvas.
  RunEditorWith(Script(resized).Ext(ScanCode::AltZ).Ext(ScanCode::AltR));
  EXPECT_EQ(testing::Doc().canvas.columns, 3);
  EXPECT_EQ(testing::Doc().canvas.lines, 2);

  // Larger than the canvas was: 1,000 by 10,000.
  RunEditorWith(SizeKeys("1000", "10000"));
  EXPECT_EQ(testing::Doc().canvas.columns, 1000);
  EXPECT_EQ(testing::Doc().canvas.lines, 10000);
}

TEST(CanvasSize, ASizeOutOfRangeIsSaidAndEscLeavesTheCanvas) {
  const struct {
    const char* width;
    const char* height;
    const char* note;
  } cases[] = {
      {"0", "20", "The width is 1 to 1000"},   {"1001", "20", "The width is 1 to 1000"},
      {"", "20", "The width is 1 to 1000"},    {"4a", "20", "The width is 1 to 1000"},
      {"40", "0", "The height is 1 to 10000"}, {"40", "10001", "The height is 1 to 10000"},
  };
  for (const auto& c : cases) {
    // A bad width is reported only after the height has been entered too, so the same keys serve
    // both kinds of row. The value 4a must be refused whole, not read as 4.
    Script script = SizeKeys(c.width, c.height);
    RunEditorWith(script);
    EXPECT_NE(RowText(8).find(c.note), std::string::npos) << c.width << "x" << c.height;
    // The script is played again from the start with Esc added, to show that leaving after a
    // refusal changes nothing.
    RunEditorWith(Script(script).Key("\x1b"));
    EXPECT_EQ(testing::Doc().canvas.columns, 80) << c.width << "x" << c.height;
    EXPECT_EQ(testing::Doc().canvas.lines, 400) << c.width << "x" << c.height;
    // A refused size must not leave an empty step that Alt+Z would then use up.
    EXPECT_EQ(HistorySize(testing::Doc()).undoSteps, 0u);
  }
  // Asked again, the fields keep what was typed: Enter twice takes 1001
  // again, and a good width then goes through.
  Script again = SizeKeys("1001", "20");
  // Four backspaces clear the 1001 still standing in the width. The first Enter after 90 moves to
  // the height, which still holds 20, and the second submits.
  for (int i = 0; i < 4; ++i) again.Key(kBackspace);
  again.Keys("90\r\r");
  RunEditorWith(again);
  EXPECT_EQ(testing::Doc().canvas.columns, 90);
  EXPECT_EQ(testing::Doc().canvas.lines, 20);
}

TEST(CanvasSize, SizeOnTheCommandLine) {
  const struct {
    const char* value;
    int columns, lines;  // 0: refused
  } cases[] = {
      {"160x100", 160, 100}, {"1X1", 1, 1},       {"1000x10000", 1000, 10000},
      {"0x100", 0, 0},       {"1001x100", 0, 0},  {"160x10001", 0, 0},
      {"160", 0, 0},         {"160x", 0, 0},      {"x100", 0, 0},
      {"-5x100", 0, 0},      {"160x100x2", 0, 0}, {"abc", 0, 0},
  };
  for (const auto& c : cases) {
    const char* argv[] = {"cellsmith", "--size", c.value, "NEW.ANS"};
    CommandLine line;
    const char* culprit = nullptr;
    // A bad size is no parse error: the parser returns kNone and leaves columns and lines at 0,
    // and it is AnswerCommandLine that turns this into a message.
    ASSERT_EQ(ParseCommandLine(4, argv, line, culprit), platform::CommandLineError::kNone);
    EXPECT_EQ(line.columns, c.columns) << c.value;
    EXPECT_EQ(line.lines, c.lines) << c.value;
    EXPECT_EQ(line.file, "NEW.ANS");
    ::testing::internal::CaptureStderr();
    int answer = AnswerCommandLine(line, platform::CommandLineError::kNone, culprit);
    std::string said = ::testing::internal::GetCapturedStderr();
    // A good size answers -1 and a refused one answers 2.
    EXPECT_EQ(answer, c.columns > 0 ? -1 : 2) << c.value;
    if (c.columns == 0) {
      EXPECT_EQ(said, "cellsmith: --size '" + std::string(c.value) +
                          "' wants WxH, W 1-1000 and H 1-10000\n");
    }
  }
  // The size is valid and the parser takes the line, yet --size together with --serve is refused
  // when the line is answered.
  const char* joint[] = {"cellsmith", "--size", "160x100", "--serve", "ART.ANS"};
  CommandLine line;
  const char* culprit = nullptr;
  ASSERT_EQ(ParseCommandLine(5, joint, line, culprit), platform::CommandLineError::kNone);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(AnswerCommandLine(line, platform::CommandLineError::kNone, culprit), 2);
  ::testing::internal::GetCapturedStderr();
}

TEST(CanvasSize, TheEditorStartsOnABlankCanvasOfTheSize) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  platform::headless::Session session(Script{}.Keys("x"), {});
  // With no exit key in the script, the run ends by the exception thrown when the keys run out,
  // and the state is then read as it was left.
  try {
    RunEditor("NEW.ANS", DefaultKeyMap(), {160, 100});
  } catch (const platform::headless::ScriptExhausted&) {
  }
  const Document& document = testing::Doc();
  EXPECT_EQ(document.canvas.columns, 160);
  EXPECT_EQ(document.canvas.lines, 100);
  EXPECT_EQ(document.fileName, "NEW");
  EXPECT_EQ(testing::CanvasGlyphs(0), "x");
  // The one step is the typed x, so undo cannot go back to a canvas of another size.
  EXPECT_EQ(HistorySize(document).undoSteps, 1u) << "nothing before the size to undo";

  // A file that is there comes at its own size.
  testing::WriteBytes(dir.File("OLD.ANS"), "hi\r\n");
  platform::headless::Session again(Script{}, {});
  try {
    RunEditor("OLD.ANS", DefaultKeyMap(), {160, 100});
  } catch (const platform::headless::ScriptExhausted&) {
  }
  // The 160 by 100 passed in is ignored because OLD.ANS exists.
  EXPECT_EQ(testing::Doc().canvas.columns, 80);
  EXPECT_EQ(testing::CanvasGlyphs(0), "hi");
}

}  // namespace
}  // namespace cellsmith
