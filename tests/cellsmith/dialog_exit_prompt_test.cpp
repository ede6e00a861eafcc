/*
 * Plays scripts that open the exit prompt with Alt+X and checks how it answers, what it draws and
 * what it leaves behind. Most screen tests work in pairs: one run draws the art alone and its
 * screen is copied, then a second run repeats the art, goes through the prompt and must end on the
 * same bytes. The run's record tells whether the editor exited and how often the shell ran. One
 * test puts a recording backend in between, to see the frames shown and not just the screen
 * memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cellsmith/app/main_loop.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/backend.h"
#include "platform/text/mouse.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::ShellOutcome;
using platform::headless::AttrAt;
using platform::headless::RowText;
using testing::CanvasGlyphs;
using testing::Glyphs;
using testing::Options;
using testing::RunEditorWith;
using testing::Script;

// Returns a copy, because the next run draws into the same screen memory.
std::vector<uint8_t> Screen() {
  return std::vector<uint8_t>(platform::ScreenMemory(),
                              platform::ScreenMemory() + platform::kScreenBytes);
}

// Art across the rows the prompt covers, in two colours of the status line.
Script Art() {
  Script script;
  // Each row has its own letter, A to J, so a row put back in the wrong place would differ.
  for (int row = 0; row < 10; ++row) {
    script.Keys(std::string(70, char('A' + row))).Keys("\r");
  }
  return script.Ext(ScanCode::Up).Ext(ScanCode::F4);
}

Options ShellThat(ShellOutcome outcome) {
  Options options;
  options.shellOutcome = outcome;
  return options;
}

TEST(ExitPrompt, AnswersByKey) {
  struct Case {
    const char* key;
    bool exits;
    int shellRuns;
  };
  // Enter counts as yes and Esc as no. The shell is neither: it runs once and editing goes on.
  const Case cases[] = {{"y", true, 0},  {"Y", true, 0},     {"\r", true, 0}, {"n", false, 0},
                        {"N", false, 0}, {"\x1b", false, 0}, {"s", false, 1}, {"S", false, 1}};
  for (const Case& c : cases) {
    // The Z after the answer is typed only when the prompt has closed and the
    // editor goes on.
    testing::EditorRun run = RunEditorWith(Script{}.Ext(ScanCode::AltX).Keys(c.key).Keys("Z"));
    // Labelled by number, as Enter and Esc have no printable form.
    EXPECT_EQ(run.exited, c.exits) << int(c.key[0]);
    EXPECT_EQ(run.shellRuns, c.shellRuns) << int(c.key[0]);
    // After an exit the canvas is empty, since Z was never read. After the other answers Z stands
    // alone, so the answer key itself did not reach the canvas.
    EXPECT_EQ(CanvasGlyphs(0), c.exits ? "" : "Z")
        << "the answer key is not typed: " << int(c.key[0]);
  }
}

TEST(ExitPrompt, OtherKeysLeaveThePromptOpen) {
  Script script;
  // Includes Alt+X again, which must not act as an answer or open a second prompt.
  script.Ext(ScanCode::AltX).Keys(" Qq").Ext(ScanCode::Up).Ext(ScanCode::F1).Ext(ScanCode::AltX);
  testing::EditorRun run = RunEditorWith(script);
  EXPECT_FALSE(run.exited);
  // The box starts in column 23 counted from 1, which is 22 here, and is 39 columns wide.
  EXPECT_EQ(Glyphs(RowText(4).substr(22, 39)), "▒█░ Exit:                    [Alt+X]███");
  EXPECT_EQ(RowText(6).substr(32, 19), "Exit (Yes/No/Shell)");
  // One digit for each character of the text above. The 1s are at 6, 10 and 13, the letters Y, N
  // and S that answer the prompt.
  const std::string colours = "2222221222122122222";  // 1 bright green, 2 green
  for (int i = 0; i < 19; ++i) {
    EXPECT_EQ(AttrAt(6, 32 + i), colours[size_t(i)] == '1' ? 0x0A : 0x02) << i;
  }
  EXPECT_EQ(CanvasGlyphs(0), "");
  EXPECT_EQ(testing::Session().cursor.line, 0);
}

TEST(ExitPrompt, StayingRestoresTheScreenExactly) {
  RunEditorWith(Art());
  std::vector<uint8_t> before = Screen();
  RunEditorWith(Art().Ext(ScanCode::AltX).Keys("n"));
  EXPECT_EQ(Screen(), before);
}

TEST(ExitPrompt, ExitLeavesCanvasAndStatusLineOnTheScreen) {
  testing::EditorRun run = RunEditorWith(Art().Ext(ScanCode::AltX).Keys("y"));
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(RowText(0).substr(0, 3), "AAA");
  // Row 23 belongs to the status line, which has to survive the exit along with the art.
  EXPECT_EQ(Glyphs(RowText(23).substr(60, 15)), "Cellsmith v1.00");
  EXPECT_FALSE(run.pointerShown);
  EXPECT_FALSE(platform::CursorShown());
}

TEST(ExitPrompt, ShellSeesAndGivesBackTheEditorScreen) {
  RunEditorWith(Art());
  std::vector<uint8_t> before = Screen();
  testing::EditorRun run = RunEditorWith(Art().Ext(ScanCode::AltX).Keys("s"));
  ASSERT_EQ(run.shellRuns, 1);
  // The prompt must be off the screen memory before the shell starts, not only after it returns.
  EXPECT_EQ(run.screenAtShell, before);
  EXPECT_EQ(Screen(), before);
  EXPECT_FALSE(run.exited);
  // The shell may change pointer and cursor, so both are checked once the editor is back.
  EXPECT_TRUE(run.pointerShown);
  EXPECT_EQ(platform::Cursor().firstScanLine, 0);
  EXPECT_EQ(platform::Cursor().lastScanLine, 4);
}

// Keeps the cells of the last frame handed over, and what they were when the
// shell was started: what a user sees under the shell.
class FrameRecorder final : public platform::Backend {
 public:
  // Keeps only a reference, so the inner backend must outlive the recorder.
  explicit FrameRecorder(platform::headless::HeadlessBackend& inner) : inner_(inner) {}
  void Present(const platform::Frame& frame) override {
    // Copies the cells, since the frame only points at them and they change with later drawing.
    shown.assign(frame.cells, frame.cells + platform::kScreenBytes);
    inner_.Present(frame);
  }
  void PumpInput(int waitMs) override { inner_.PumpInput(waitMs); }
  void Sleep(int milliseconds) override { inner_.Sleep(milliseconds); }
  int64_t NowMicros() override { return inner_.NowMicros(); }
  platform::ShellOutcome RunShell() override {
    // Has to come before the inner call, so that it holds what was on show when the shell began.
    shownAtShell = shown;
    return inner_.RunShell();
  }
  std::vector<uint8_t> shown;
  std::vector<uint8_t> shownAtShell;

 private:
  platform::headless::HeadlessBackend& inner_;
};

TEST(ExitPrompt, ShellStartsOnTheScreenWithoutThePrompt) {
  RunEditorWith(Art());
  std::vector<uint8_t> before = Screen();
  platform::headless::Session session(Art().Ext(ScanCode::AltX).Keys("s"));
  FrameRecorder recorder(session.backend());
  // Follows the session's setup, so that the editor's calls pass through the recorder and on to
  // the session's own backend.
  platform::SetBackend(&recorder);
  try {
    RunEditor();
  } catch (const platform::headless::ScriptExhausted&) {
  }
  // The recorder is destroyed before the session, so the backend is set back first and no pointer
  // to a dead object remains.
  platform::SetBackend(&session.backend());
  ASSERT_EQ(session.backend().shellRuns, 1);
  EXPECT_EQ(recorder.shownAtShell, before);
}

TEST(ExitPrompt, ShellThatCannotStartIsReportedAndEditingGoesOn) {
  struct Case {
    ShellOutcome outcome;
    const char* text;
  };
  for (Case c : {Case{ShellOutcome::kOutOfMemory, "Out of memory"},
                 Case{ShellOutcome::kCannotStart, "Illegal function call"}}) {
    // The run ends while the error box waits for its key.
    testing::EditorRun run =
        RunEditorWith(Art().Ext(ScanCode::AltX).Keys("s"), ShellThat(c.outcome));
    EXPECT_EQ(run.shellRuns, 1);
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(Glyphs(RowText(4).substr(22, 10)), "▒█░ Error:");
    EXPECT_EQ(RowText(4).substr(56, 2), "[]") << "a box opened by no key keeps its brackets";
    EXPECT_NE(RowText(6).find(c.text), std::string::npos) << c.text;
  }
  RunEditorWith(Art());
  std::vector<uint8_t> before = Screen();
  // The x after the s answers the error box. Had it been typed as well, the screen would differ
  // from the art alone.
  testing::EditorRun run = RunEditorWith(Art().Ext(ScanCode::AltX).Keys("s").Keys("x"),
                                         ShellThat(ShellOutcome::kCannotStart));
  EXPECT_EQ(Screen(), before) << "any key closes the box and the viewport comes back";
  RunEditorWith(Art().Ext(ScanCode::AltX).Keys("s").Keys("x").Keys("Q"),
                ShellThat(ShellOutcome::kCannotStart));
  EXPECT_EQ(testing::DocCell(1, 9)[0], 'Q') << "typing goes on after the box";
}

}  // namespace
}  // namespace cellsmith
