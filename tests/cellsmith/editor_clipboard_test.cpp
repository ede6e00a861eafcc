// The desktop's clipboard in the editor: a copied block offered to it as
// lines of text, and pastes typed or placed at the cursor as one undo step,
// never taken as commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellsmith/app/main_loop.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::CharAt;
using platform::headless::Session;
using testing::Script;

// Runs the editor and keeps the backend to look at what reached the desktop.
struct EditorRun {
  explicit EditorRun(Script script) : session(std::move(script)) {
    try {
      RunEditor();
    } catch (const platform::headless::ScriptExhausted&) {
    }
  }
  Session session;
};

std::string Cells(int line, int from, int count) {
  std::string out;
  for (int c = from; c < from + count; ++c) out += char(testing::DocCell(c, line)[0]);
  return out;
}

TEST(Clipboard, ACopiedOrCutBlockReachesTheDesktopAsLines) {
  for (const char* letter : {"c", "m"}) {
    Script script;
    script.Keys("ab\rcd").Ext(ScanCode::CtrlHome).Ext(ScanCode::Home).Ext(ScanCode::AltB);
    script.Ext(ScanCode::Right).Ext(ScanCode::Right).Ext(ScanCode::Down).Keys(letter);
    EditorRun run(script);
    const std::vector<std::string> want = {"ab" + std::string(1, '\0'),
                                           "cd" + std::string(1, '\0')};
    EXPECT_EQ(run.session.backend().clipboard, want) << letter;
    EXPECT_TRUE(run.session.backend().pasteMode) << "pastes asked for while editing";
  }
}

TEST(Clipboard, PlainTextIsTypedFromTheCursorLineByLineAsOneStep) {
  Script script;
  script.Ext(ScanCode::Right)
      .Paste(
          "hi\r\nyo\rz\na\x18"
          "b");
  EditorRun run(script);
  EXPECT_EQ(Cells(0, 1, 2), "hi");
  EXPECT_EQ(Cells(1, 1, 2), "yo");
  EXPECT_EQ(Cells(2, 1, 1), "z");
  EXPECT_EQ(Cells(3, 1, 2), "ab") << "a control byte is left out";
  EXPECT_EQ(testing::Session().cursor.line, 3);
  EXPECT_EQ(testing::Session().cursor.column, 3);
  EXPECT_EQ(CharAt(1, 2), 'o');
  EXPECT_EQ(HistorySize(testing::Doc()).undoSteps, 1u);

  EditorRun undone(Script(script).Ext(ScanCode::AltZ));
  EXPECT_EQ(testing::DocCell(1, 0)[0], 0);
  EXPECT_EQ(testing::DocCell(1, 3)[0], 0);
}

TEST(Clipboard, ColouredTextIsPlacedAsABlockWithItsColours) {
  Script script;
  script.Ext(ScanCode::Down).Ext(ScanCode::Right);
  script.Paste("\x1b[31mR\x1b[44mB\r\n\x1b[0;1;32mG");
  EditorRun run(script);
  EXPECT_EQ(Cells(1, 1, 2), "RB");
  EXPECT_EQ(testing::DocCell(1, 1)[1], 0x04);
  EXPECT_EQ(testing::DocCell(2, 1)[1], 0x14);
  EXPECT_EQ(testing::DocCell(1, 2)[0], 'G');
  EXPECT_EQ(testing::DocCell(1, 2)[1], 0x0A);
  EXPECT_EQ(testing::Session().cursor.column, 1) << "the cursor stays";
}

// CR alone is how tmux ends the lines it pastes; it ends a line as CR LF and
// LF do, in coloured text as in plain.
TEST(Clipboard, EveryLineEndSplitsAPasteIntoLines) {
  for (const char* colour : {"", "\x1b[31m"}) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
      EditorRun run(Script().Paste(std::string(colour) + "AB" + end + "CD" + end));
      std::string name = std::string(*colour ? "coloured" : "plain") + ", end of " +
                         (end[0] == '\n' ? "LF" : (end[1] == '\n' ? "CR LF" : "CR"));
      EXPECT_EQ(Cells(0, 0, 3), std::string("AB") + '\0') << name;
      EXPECT_EQ(Cells(1, 0, 3), std::string("CD") + '\0') << name;
    }
  }
}

TEST(Clipboard, NothingPastedIsACommand) {
  // Alt+X as a terminal sends it, and a paste while a dialog is open.
  EditorRun run(Script().Paste("\x1bxq").Ext(ScanCode::AltO).Paste("zz").Keys("\x1b").Keys("k"));
  EXPECT_EQ(run.session.backend().shellRuns, 0);
  EXPECT_EQ(Cells(0, 0, 3), "xqk") << "the dialog's paste went nowhere";
}

}  // namespace
}  // namespace cellsmith
