// Start-up, the type menu, Ctrl+Break and the end of the program, run whole.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "memberform/memberform.h"
#include "platform/text/backend.h"
#include "platform/text/headless_backend.h"
#include "platform/text/keyboard.h"
#include "platform/text/text_screen.h"
#include "tests/memberform/program_run.h"

namespace memberform::test {
namespace {

using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::CharAt;
using platform::headless::RowText;
using platform::headless::Session;

// The text must be at most 80 characters. A longer one makes the unsigned 80 - size wrap round,
// and the string constructor throws.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// The menu bars as drawn on rows 20-23, columns 34-46.
const std::string kBars[] = {"   COURiER   ", "   DiSTRO    ", "   ARTiST    ", "   CODER     "};

// Which bar is drawn black on cyan; 0 when none or more than one is.
int Highlighted() {
  // found is 0 until a cyan bar turns up, then holds its number, and becomes -1 at a second one,
  // which the return turns into 0.
  int found = 0;
  for (int item = 1; item <= 4; ++item) {
    // RowText and AttrAt count from 0, so item 1 is on row 19 here, the row 20 of the comment
    // above the bars.
    int row = 18 + item;
    EXPECT_EQ(RowText(row).substr(33, 13), kBars[item - 1]);
    for (int column = 33; column < 46; ++column) {
      uint8_t attr = AttrAt(row, column);
      EXPECT_TRUE(attr == 0x30 || attr == 0x07) << "row " << row << " column " << column;
    }
    if (AttrAt(row, 33) == 0x30) found = found == 0 ? item : -1;
  }
  return found < 0 ? 0 : found;
}

// Records the loading line at every pause and can raise Ctrl+Break at one.
class PauseWatcher final : public platform::Backend {
 public:
  // A breakAtPause of 0 never raises the break, because the pause count is already 1 at the first
  // comparison.
  PauseWatcher(platform::headless::HeadlessBackend& inner, int breakAtPause)
      : inner_(inner), breakAtPause_(breakAtPause) {}
  void Present(const platform::Frame& frame) override { inner_.Present(frame); }
  void PumpInput(int waitMs) override { inner_.PumpInput(waitMs); }
  void Sleep(int milliseconds) override {
    // 17 characters hold "Loading" (7) and its ten dots.
    lines.push_back(RowText(1).substr(0, 17));
    // The break is raised before the pause is passed on, so the pause it falls in still counts in
    // the inner backend's sleptMs.
    if (int(lines.size()) == breakAtPause_) platform::RequestBreak();
    inner_.Sleep(milliseconds);
  }
  int64_t NowMicros() override { return inner_.NowMicros(); }
  platform::ShellOutcome RunShell() override { return inner_.RunShell(); }
  std::vector<std::string> lines;

 private:
  platform::headless::HeadlessBackend& inner_;
  int breakAtPause_;
};

using MemberformProgram = InTempDir;

TEST_F(MemberformProgram, LoadsWithTenDotsAt125MsThenShowsTheMenu) {
  Session session(Script{});
  // The watcher wraps the session's backend, so the session has to exist first. SetBackend then
  // routes the program's pauses through the watcher.
  PauseWatcher watcher(session.backend(), 0);
  platform::SetBackend(&watcher);
  // With no keys in the script, the first wait for a key throws. Here that exception is the sign
  // that loading has finished and the menu is waiting.
  EXPECT_THROW(RunMemberform(), platform::headless::ScriptExhausted);
  std::vector<std::string> expected;
  for (int dots = 1; dots <= 10; ++dots) {
    // The unused places are blanks, so the line is 17 wide at each pause: with 3 dots it is
    // "Loading...", then 7 spaces.
    expected.push_back("Loading" + std::string(size_t(dots), '.') +
                       std::string(size_t(10 - dots), ' '));
  }
  EXPECT_EQ(watcher.lines, expected);
  // Ten pauses of 125 ms make 1250.
  EXPECT_EQ(session.backend().sleptMs, 1250);
  EXPECT_EQ(Highlighted(), 1);
  EXPECT_FALSE(platform::CursorShown());
  EXPECT_EQ(RowText(1).substr(0, 7), std::string(7, ' '));  // cleared for the title screen
}

TEST_F(MemberformProgram, EscAtTheMenuEndsWithTheCreditLineAndNoFile) {
  EXPECT_EQ(RunToEnd(Script{}.Keys("\x1b")), 0);
  EXPECT_TRUE(FilesHere().empty());
  EXPECT_EQ(RowText(0), Padded(kCreditLine));
  std::string credit = kCreditLine;
  // The first byte 0xFA, a raised dot in the DOS character set, marks a place in the credit line,
  // and "ZuM" has to stand before it.
  size_t dot = credit.find('\xFA');
  ASSERT_NE(dot, std::string::npos);
  EXPECT_NE(credit.find("ZuM"), std::string::npos);
  EXPECT_LT(credit.find("ZuM"), dot);
  for (int column = 0; column < 80; ++column) EXPECT_EQ(AttrAt(0, column), 0x0F);
  for (int row = 1; row < 25; ++row) EXPECT_EQ(RowText(row), Padded("")) << row;
  const platform::TextCursor& cursor = platform::Cursor();
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(cursor.column, 0);
  EXPECT_EQ(cursor.firstScanLine, 6);
  EXPECT_EQ(cursor.lastScanLine, 7);
  EXPECT_TRUE(platform::CursorShown());
}

TEST_F(MemberformProgram, MenuKeysMoveTheHighlightWithoutWrapping) {
  struct Case {
    const char* name;
    Script keys;
    int highlighted;
  };
  // Upper-case H, K, P and M have the same codes as the scan codes of Up, Left, Down and Right
  // (0x48, 0x4B, 0x50, 0x4D), and the menu takes them as those arrows. "PPPHK" therefore goes 1,
  // 2, 3, 4, 3, 2.
  const Case cases[] = {
      {"at start", Script{}, 1},
      {"up and left at the top", Script{}.Ext(ScanCode::Up).Ext(ScanCode::Left), 1},
      {"down", Script{}.Ext(ScanCode::Down), 2},
      {"right twice", Script{}.Ext(ScanCode::Right).Ext(ScanCode::Right), 3},
      {"down past the bottom",
       Script{}.Ext(ScanCode::Down).Ext(ScanCode::Down).Ext(ScanCode::Down).Ext(ScanCode::Down), 4},
      {"back up", Script{}.Ext(ScanCode::Down).Ext(ScanCode::Down).Ext(ScanCode::Up), 2},
      {"P and M as down", Script{}.Keys("PM"), 3},
      {"H and K as up", Script{}.Keys("PPPHK"), 2},
      {"lower case and other keys",
       Script{}.Keys("pmhkx 1\t").Ext(ScanCode::F1).Ext(ScanCode::Home), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunUntilKeysRunOut(c.keys);
    EXPECT_EQ(Highlighted(), c.highlighted);
    EXPECT_TRUE(FilesHere().empty());
  }
}

TEST_F(MemberformProgram, TheTitleScreenReturnsWithTheSameTypeHighlighted) {
  Script script;
  // The second answer becomes part of the file name: "AB" gives ZUMABAPP.TXT. Apply fills in the
  // other answers and the closing key, so the keys run out at the menu that follows.
  Apply(script, 3, {"Quill", "AB"});
  RunUntilKeysRunOut(script);
  EXPECT_EQ(Highlighted(), 3);
  EXPECT_FALSE(platform::CursorShown());
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"ZUMABAPP.TXT"});
}

TEST_F(MemberformProgram, FormsTakeTheBlockCursorAndTheEssayWaitHidesIt) {
  Script script;
  Choose(script, 2);
  RunUntilKeysRunOut(script);
  EXPECT_TRUE(platform::CursorShown());
  EXPECT_EQ(platform::Cursor().firstScanLine, 0);
  EXPECT_EQ(platform::Cursor().lastScanLine, 7);
  // Row 5, column 14 counted from 0 is the first cell of the handle field, which the screen image
  // tests place at column 15, row 6 counted from 1.
  EXPECT_EQ(platform::Cursor().row, 5);
  EXPECT_EQ(platform::Cursor().column, 14);

  Script essay;
  Choose(essay, 2);
  // Type 2 has 21 form fields, so this types 31 answers with the ten essay lines and stops short
  // of the key that closes the application.
  Type(essay, std::vector<std::string>(size_t(FormFieldCount(2) + 10), "x"));
  RunUntilKeysRunOut(essay);
  EXPECT_FALSE(platform::CursorShown());
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"TEMP.APP"});  // renamed only after the key
}

TEST_F(MemberformProgram, CtrlBreakEndsWithCaretCAndKeepsTheAnswersSoFar) {
  struct Case {
    const char* name;
    Script keys;
  };
  // The same break arrives in two ways: as the byte 3 among the typed keys, and as an interrupt
  // request with more keys queued behind it. Those later keys, "al" and Enter, must not reach the
  // field.
  Script byte3;
  Choose(byte3, 1);
  Type(byte3, {"Quill", "AB", "Old"}).Keys("Re\x03");
  Script request;
  Choose(request, 1);
  Type(request, {"Quill", "AB", "Old"}).Keys("Re").Break().Keys("al\r");
  for (const Case& c : {Case{"key byte 3", byte3}, Case{"interrupt", request}}) {
    SCOPED_TRACE(c.name);
    // 130 is the usual shell exit code for an interrupt, 128 plus signal number 2.
    EXPECT_EQ(RunToEnd(c.keys), 130);
    EXPECT_EQ(RowText(8).substr(17, 4), "Re^C");
    EXPECT_EQ(platform::Cursor().row, 9);
    EXPECT_EQ(platform::Cursor().column, 0);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"TEMP.APP"});
    // The unfinished "Re" is not in the file, only answers ended by Enter. The second case finds
    // the first one's TEMP.APP still there, so the exact text also shows that the file is started
    // afresh.
    EXPECT_EQ(ReadFile("TEMP.APP"),
              "COURiER APPLiCATiON\r\n\r\nHandle:\r\n   Quill\r\n"
              "Two-letter abbreviation for us to use:\r\n   AB\r\nOld handle:\r\n   Old\r\n");
  }
}

TEST_F(MemberformProgram, CtrlBreakInTheMenuOrWhileLoadingCreatesNoFile) {
  EXPECT_EQ(RunToEnd(Script{}.Ext(ScanCode::Down).Break()), 130);
  EXPECT_TRUE(FilesHere().empty());

  Session session(Script{});
  // The break comes at the third pause, hence three dots before ^C and 3 x 125 = 375 ms slept.
  PauseWatcher watcher(session.backend(), 3);
  platform::SetBackend(&watcher);
  EXPECT_EQ(RunMemberform(), 130);
  EXPECT_EQ(RowText(1).substr(0, 14), "Loading...^C  ");
  EXPECT_EQ(session.backend().sleptMs, 375);
  EXPECT_TRUE(FilesHere().empty());
}

TEST_F(MemberformProgram, AFailingFileStepEndsWithARuntimeError) {
  // A directory under the working file's name makes creating that file fail, which gives error
  // number 5. The number is also the exit code.
  std::filesystem::create_directory("TEMP.APP");
  Script script;
  Choose(script, 1);
  EXPECT_EQ(RunToEnd(script), 5);
  EXPECT_EQ(RowText(0).substr(0, 31), "Runtime error 005 at 0001:0000.");
  EXPECT_EQ(platform::Cursor().row, 1);
  // The name has to be free again, so that the next run gets past creating the file and fails at
  // the write.
  std::filesystem::remove("TEMP.APP");

  // A full disk: a file-size limit of 0 makes the first write fail as a
  // full disk does (the working file must be a regular file, so no device
  // can stand in).
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit none = before;
  // Only the soft limit is lowered, because an unprivileged process may raise that one again up to
  // the hard limit. With SIGXFSZ ignored, the write returns EFBIG, which maps to 101, instead of
  // the signal ending the test process.
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  int code = RunToEnd(script);
  // The limit applies to the whole process, so it is put back before the checks and before other
  // tests write files.
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(code, 101);
  EXPECT_EQ(RowText(0).substr(0, 31), "Runtime error 101 at 0002:0000.");
}

}  // namespace
}  // namespace memberform::test
