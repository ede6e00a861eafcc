#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/term_signals.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/text/backend.h"
#include "platform/text/clipboard.h"
#include "platform/text/keyboard.h"
#include "platform/text/mouse.h"
#include "platform/text/shell.h"
#include "platform/text/text_screen.h"
#include "platform/text/timer.h"
#include "platform/text/tty_console.h"
#include "tests/platform/pty_output.h"

namespace platform {
namespace {

using platform::testing::ReadPtyOutput;

// The backend on a pseudo-terminal: the test plays the terminal on the
// master side.
class TermBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    ASSERT_EQ(tcgetattr(slave_, &before_), 0);
    ResetPlatformState();
    // The terminal's answer to the start-up questions, ready when they go
    // out: the backend does not wait for a mute terminal.
    Send("\x1b[?62c");
    terminal::Options options;
    options.inputFd = slave_;
    options.outputFd = slave_;
    options.takeSignals = false;
    std::string error;
    ASSERT_TRUE(terminal::Install(options, error)) << error;
  }
  void TearDown() override {
    terminal::Uninstall();
    close(slave_);
    close(master_);
    ResetPlatformState();
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  std::string Output() { return ReadPtyOutput(master_); }
  Key KeyWithin(int polls) {
    for (int i = 0; i < polls; ++i) {
      Key key = PollKey();
      if (!key.empty()) return key;
    }
    return Key{};
  }
  int master_ = -1;
  int slave_ = -1;
  termios before_{};
};

TEST_F(TermBackend, RawModeWhileInstalledAndTheModesBackAfter) {
  termios now{};
  ASSERT_EQ(tcgetattr(slave_, &now), 0);
  EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(now.c_iflag & (IXON | ICRNL), 0u);
  terminal::Uninstall();
  ASSERT_EQ(tcgetattr(slave_, &now), 0);
  EXPECT_EQ(now.c_lflag, before_.c_lflag);
  EXPECT_EQ(now.c_iflag, before_.c_iflag);
  EXPECT_EQ(now.c_oflag, before_.c_oflag);
  std::string out = Output();
  EXPECT_NE(out.find("\x1b[?1003l"), std::string::npos) << "mouse reports left on";
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << "cursor left hidden";
}

TEST_F(TermBackend, KeysAndMouseArriveThroughPollKey) {
  Send("a\x1b[A\x03");
  EXPECT_EQ(KeyWithin(50), CharKey('a'));
  EXPECT_EQ(PollKey(), ExtendedKey(ScanCode::Up));  // already waiting: at once
  EXPECT_EQ(PollKey(), CharKey(3));
  Send("\x1b");
  EXPECT_EQ(KeyWithin(50), CharKey(27));  // after the short wait
  Send("\x1b[<0;11;4M");
  KeyWithin(5);
  int x, y, buttons;
  MouseGetState(x, y, buttons);
  EXPECT_EQ(x, 80);
  EXPECT_EQ(y, 24);
  EXPECT_EQ(buttons, 1);
}

// A burst longer than one read, with a key's sequence cut at the read's
// end and the program busy for longer than the Esc wait before it comes
// back: the rest of the sequence was in the kernel's buffer all along, so
// it is the key (Home), not Alt+[ and a typed H.
TEST_F(TermBackend, SequenceCutAtTheReadEndIsStillOneKey) {
  std::string burst(510, 'a');
  burst += "\x1b[H";  // ESC [ are bytes 511 and 512, H the 513th
  Send(burst);
  ASSERT_EQ(KeyWithin(50), CharKey('a'));
  usleep(100 * 1000);
  for (int i = 1; i < 510; ++i) ASSERT_EQ(PollKey(), CharKey('a')) << i;
  EXPECT_EQ(KeyWithin(5), ExtendedKey(ScanCode::Home));
  EXPECT_EQ(KeyWithin(5), Key{});
}

// One write of a paste whose text holds an end marker, the marker falling
// at the end of the first read: the rest was waiting behind it, so the
// marker is text and the paste ends at the marker that ends the write. A
// key sent afterwards is a key again.
TEST_F(TermBackend, APastesEndMarkerWithMoreOfTheWriteBehindItIsText) {
  std::string text = std::string(512 - 6 - 6, 'p') + "\x1b[201~\x1bxy";
  Send("\x1b[200~" + text + "\x1b[201~");
  std::string pasted;
  for (int i = 0; i < 50 && !TakePaste(pasted); ++i) CurrentBackend().PumpInput(10);
  EXPECT_EQ(pasted, text);
  EXPECT_EQ(PollKey(), Key{}) << "part of the paste came as keys";
  EXPECT_FALSE(TakePaste(pasted));
  Send("k");
  EXPECT_EQ(KeyWithin(50), CharKey('k'));
}

// Dialogs take Esc after the short wait; the canvas, which asks for the
// prefix, holds it for the key after it.
TEST_F(TermBackend, EscWaitsForAKeyOnlyWhereTheProgramAsks) {
  Send("\x1b");
  EXPECT_EQ(KeyWithin(50), CharKey(27));
  SetEscapePrefix(true);
  Send("\x1b");
  EXPECT_EQ(KeyWithin(20), Key{});
  Send("z");
  EXPECT_EQ(KeyWithin(50), ExtendedKey(ScanCode::AltZ));
}

TEST_F(TermBackend, PresentsOnlyWhatChanged) {
  ClearScreenMemory();
  Present();
  std::string first = Output();
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
  uint64_t bytes = terminal::BytesWritten();
  Present();
  PollKey();
  EXPECT_EQ(terminal::BytesWritten(), bytes);
  ScreenMemory()[0] = 'Z';
  PollKey();
  std::string next = Output();
  EXPECT_NE(next.find('Z'), std::string::npos);
  EXPECT_EQ(next.find("\x1b[2J"), std::string::npos);
}

TEST_F(TermBackend, BlinkingCellsArePaintedAgainByTheClock) {
  ClearScreenMemory();
  ScreenMemory()[1] = 0x8F;
  Present();
  uint64_t bytes = terminal::BytesWritten();
  PauseMs(term::kBlinkPeriodMs + 20);  // at least one blink in the pause
  EXPECT_GT(terminal::BytesWritten(), bytes);
  SetBlinkMode(false);
  Present();
  bytes = terminal::BytesWritten();
  PauseMs(term::kBlinkPeriodMs + 20);
  EXPECT_EQ(terminal::BytesWritten(), bytes);  // iCE colour: nothing blinks
}

TEST_F(TermBackend, ShellThatCannotStartIsToldApartFromExit127) {
  const char* saved = std::getenv("SHELL");
  std::string savedShell = saved ? saved : "";
  setenv("SHELL", "/nonexistent/shell", 1);
  EXPECT_EQ(RunShell(), ShellOutcome::kCannotStart);
  char script[] = "/tmp/artkit-shell-XXXXXX";
  int fd = mkstemp(script);
  ASSERT_GE(fd, 0);
  std::string body = "#!/bin/sh\nexit 127\n";
  ASSERT_EQ(write(fd, body.data(), body.size()), ssize_t(body.size()));
  close(fd);
  chmod(script, 0700);
  setenv("SHELL", script, 1);
  EXPECT_EQ(RunShell(), ShellOutcome::kRan);
  unlink(script);
  if (saved) {
    setenv("SHELL", savedShell.c_str(), 1);
  } else {
    unsetenv("SHELL");
  }
  // The terminal is taken back in raw mode with a full repaint to come.
  termios now{};
  ASSERT_EQ(tcgetattr(slave_, &now), 0);
  EXPECT_EQ(now.c_lflag & ICANON, 0u);
  Output();
  Present();
  EXPECT_NE(Output().find("\x1b[2J"), std::string::npos);
}

// A pseudo-terminal of the given size whose master side has already
// written `answers`, for tests that install the backend themselves.
struct AnsweringTerminal {
  int master = -1;
  int slave = -1;
  AnsweringTerminal(int rows, const std::string& answers, int columns = kScreenColumns) {
    winsize size{};
    size.ws_col = uint16_t(columns);
    size.ws_row = uint16_t(rows);
    EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    EXPECT_EQ(write(master, answers.data(), answers.size()), ssize_t(answers.size()));
  }
  ~AnsweringTerminal() {
    close(slave);
    close(master);
  }
  std::string Output() { return ReadPtyOutput(master); }
  terminal::Options Options(bool takeSignals) const {
    terminal::Options options;
    options.inputFd = slave;
    options.outputFd = slave;
    options.takeSignals = takeSignals;
    return options;
  }
};

// What a signal handler writes is what leaving writes: each mode as the
// terminal reported it, the cursor style it had, raw mode off.
TEST(TermBackendFound, SignalRestoreGivesBackWhatTheTerminalReported) {
  ResetPlatformState();
  AnsweringTerminal tty(25, "\x1bP1$r4 q\x1b\\\x1b[?1036;1$y\x1b[?1000;1$y\x1b[?1039;2$y\x1b[?64c");
  terminal::Options options = tty.Options(true);
  options.colourDepthGiven = true;
  std::string error;
  ASSERT_TRUE(terminal::Install(options, error)) << error;
  std::string enter = tty.Output();
  EXPECT_NE(enter.find("\x1b[?1036h\x1b[?1039h"), std::string::npos) << "Meta modes not asked for";
  term::RestoreTerminalNow();
  std::string restore = tty.Output();
  for (const char* s : {"\x1b[?2026l", "\x1b[4 q", "\x1b[?1039l\x1b[?1036h",
                        "\x1b[?1003l\x1b[?1002l\x1b[?1000h", "\x1b[<u", "\x1b[?25h"}) {
    EXPECT_NE(restore.find(s), std::string::npos) << "signal restore lacks " << (s + 1);
  }
  termios now{};
  ASSERT_EQ(tcgetattr(tty.slave, &now), 0);
  EXPECT_NE(now.c_lflag & ICANON, 0u);
  terminal::Uninstall();
  ResetPlatformState();
}

TEST(TermBackendFound, SixteenColoursGetTheCgaPaletteUnlessRgbIsReadBack) {
  const char* savedTerm = std::getenv("TERM");
  std::string term = savedTerm ? savedTerm : "";
  const char* savedColorterm = std::getenv("COLORTERM");
  std::string colorterm = savedColorterm ? savedColorterm : "";
  setenv("TERM", "xterm", 1);
  unsetenv("COLORTERM");
  const struct {
    const char* name;
    std::string answers;
    bool palette;
  } cases[] = {
      {"no RGB", "\x1b[?62c", true},
      {"RGB read back", "\x1bP1$r0;38:2::1:2:3m\x1b\\\x1b[?62c", false},
  };
  for (const auto& c : cases) {
    ResetPlatformState();
    AnsweringTerminal tty(25, c.answers);
    std::string error;
    ASSERT_TRUE(terminal::Install(tty.Options(false), error)) << error;
    std::string out = tty.Output();
    EXPECT_NE(out.find("\x1b[38;2;1;2;3m\x1bP$qm"), std::string::npos) << c.name << ": not asked";
    EXPECT_EQ(out.find("\x1b]4;0;rgb:00/00/00;1;rgb:aa/00/00") != std::string::npos, c.palette)
        << c.name;
    ScreenMemory()[1] = 0x1E;
    Present();
    out = tty.Output();
    EXPECT_EQ(out.find("38;2;255;255;85") != std::string::npos, !c.palette) << c.name;
    EXPECT_EQ(out.find("\x1b[93;44m") != std::string::npos, c.palette) << c.name;
    terminal::Uninstall();
    EXPECT_EQ(tty.Output().find("\x1b]104;0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15\x1b\\") !=
                  std::string::npos,
              c.palette)
        << c.name;
  }
  if (savedTerm)
    setenv("TERM", term.c_str(), 1);
  else
    unsetenv("TERM");
  if (savedColorterm) setenv("COLORTERM", colorterm.c_str(), 1);
  ResetPlatformState();
}

// Leaving draws what the program wrote last, unless a display that covers
// the text screen (the terminal picture) says it clears the screen itself.
TEST(TermBackendFound, LeavingDrawsTheLastFrameUnlessTurnedOff) {
  for (bool present : {true, false}) {
    ResetPlatformState();
    AnsweringTerminal tty(25, "\x1b[?62c");
    terminal::Options options = tty.Options(false);
    options.presentOnLeave = present;
    std::string error;
    ASSERT_TRUE(terminal::Install(options, error)) << error;
    tty.Output();
    ScreenMemory()[0] = 'Z';  // written, never presented
    terminal::Uninstall();
    std::string out = tty.Output();
    EXPECT_EQ(out.find('Z') != std::string::npos, present) << present;
    EXPECT_EQ(out.find("\x1b[?2026h") != std::string::npos, present) << present;
    EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << "the terminal is not given back";
  }
  ResetPlatformState();
}

// A terminal that answers after the question window, its answers cut into
// parts 30 ms apart: nothing of them is typed, and a key after them counts.
TEST(TermBackendFound, LateAnswersCutIntoPartsTypeNothing) {
  ResetPlatformState();
  AnsweringTerminal tty(25, "");
  terminal::Options options = tty.Options(false);
  options.answerTimeoutMs = 50;
  std::string error;
  ASSERT_TRUE(terminal::Install(options, error)) << error;
  for (const char* part :
       {"\x1b", "P1$r2 q\x1b\\\x1b[?10", "00;2$y\x1b", "[?1002;2$y\x1b[?6", "2;22c"}) {
    ASSERT_EQ(write(tty.master, part, strlen(part)), ssize_t(strlen(part)));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(PollKey(), Key{}) << "after " << part + 1;
    usleep(30 * 1000);
  }
  ASSERT_EQ(write(tty.master, "k", 1), 1);
  Key key;
  for (int i = 0; i < 50 && key.empty(); ++i) key = PollKey();
  EXPECT_EQ(key, CharKey('k'));
  terminal::Uninstall();
  ResetPlatformState();
}

// The alternate screen where the program asks for it and the terminal has
// it (or says nothing, as tmux does); the farewell comes after leaving it,
// on the shell's screen, and only then, as do the console's last words.
TEST(TermBackendFound, AlternateScreenWhereThereIsOneAndTheFarewellAfterIt) {
  const struct {
    const char* name;
    bool asked;
    std::string answers;
    bool used;
  } cases[] = {
      {"asked, reported reset", true, "\x1b[?1049;2$y\x1b[?62c", true},
      {"asked, no mode answers", true, "\x1b[?62c", true},
      {"asked, mode not known", true, "\x1b[?1049;0$y\x1b[?62c", false},
      {"not asked", false, "\x1b[?1049;2$y\x1b[?62c", false},
  };
  for (const auto& c : cases) {
    ResetPlatformState();
    AnsweringTerminal tty(25, c.answers);
    terminal::Options options = tty.Options(false);
    options.alternateScreen = c.asked;
    std::string error;
    ASSERT_TRUE(terminal::Install(options, error)) << error;
    EXPECT_EQ(tty.Output().find("\x1b[?1049h") != std::string::npos, c.used) << c.name;
    terminal::SetFarewell("Bye \xFA now");
    ConsoleWriteIgnoringBreak("Runtime error 005.\r\n^C");
    terminal::Uninstall();
    std::string out = tty.Output();
    size_t left = out.find("\x1b[?1049l");
    EXPECT_EQ(left != std::string::npos, c.used) << c.name;
    size_t farewell = out.find("Bye \u00b7 now\r\n");  // CP437 250 as UTF-8
    EXPECT_EQ(farewell != std::string::npos, c.used) << c.name;
    // The console's last words, which the program's screen took with it.
    size_t words = out.find("Runtime error 005.\r\n^C\r\n");
    EXPECT_EQ(words != std::string::npos, c.used) << c.name;
    if (c.used) {
      EXPECT_GT(farewell, left) << c.name;
      EXPECT_GT(words, farewell) << c.name;
    }
  }
  ResetPlatformState();
}

// Ending within the notice's three seconds: the last frame is drawn again
// without it, so it does not stay on the terminal's last row.
TEST(TermBackendFound, TheShortTerminalNoticeGoesWithTheProgram) {
  ResetPlatformState();
  AnsweringTerminal tty(24, "\x1b[?62c");
  std::string error;
  ASSERT_TRUE(terminal::Install(tty.Options(false), error)) << error;
  ScreenMemory()[0] = 'Z';
  Present();
  EXPECT_NE(tty.Output().find("A terminal of 24 rows"), std::string::npos) << "no notice";
  terminal::Uninstall();
  std::string out = tty.Output();
  size_t repaint = out.rfind("\x1b[2J");
  ASSERT_NE(repaint, std::string::npos) << "the last frame was not drawn again";
  EXPECT_EQ(out.find("A terminal of", repaint), std::string::npos);
  EXPECT_NE(out.find('Z', repaint), std::string::npos);
  ResetPlatformState();
}

// A terminal grown to 25 rows while the notice is up has no row below the
// screen for it: the screen's last row is not written over.
TEST(TermBackendFound, TheNoticeGoesWhenTheTerminalGrowsToTheScreen) {
  ResetPlatformState();
  AnsweringTerminal tty(24, "\x1b[?62c");
  std::string error;
  ASSERT_TRUE(terminal::Install(tty.Options(true), error)) << error;
  Present();
  EXPECT_NE(tty.Output().find("A terminal of 24 rows"), std::string::npos) << "no notice";
  winsize grown{};
  grown.ws_col = 80;
  grown.ws_row = 25;
  ASSERT_EQ(ioctl(tty.master, TIOCSWINSZ, &grown), 0);
  std::raise(SIGWINCH);
  Present();
  std::string out = tty.Output();
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos) << "not drawn again";
  EXPECT_EQ(out.find("A terminal of"), std::string::npos);
  terminal::Uninstall();
  ResetPlatformState();
}

// The player's picture questions went unanswered in their time: their
// attributes answer comes before the backend's own answers, which are still
// read (the cursor style given back here).
TEST(TermBackendFound, AnAnswerOwedToEarlierQuestionsComesFirst) {
  ResetPlatformState();
  AnsweringTerminal tty(25, "\x1b[?62c\x1bP1$r4 q\x1b\\\x1b[?62c");
  terminal::Options options = tty.Options(false);
  options.earlierUnanswered = 1;
  std::string error;
  ASSERT_TRUE(terminal::Install(options, error)) << error;
  tty.Output();
  terminal::Uninstall();
  EXPECT_NE(tty.Output().find("\x1b[4 q"), std::string::npos) << "the cursor style was not read";
  ResetPlatformState();
}

// 24 rows: the screen is asked for, and without it the view pans; pointer
// reports are read through the pan. While the notice takes the last row,
// 23 rows show: rows 2-24 with the cursor on row 5, until the pointer
// pushes the view up, a row each time it comes to the first row shown.
TEST(TermBackendFound, OneRowShortPansAndReadsThePointerThroughThePan) {
  ResetPlatformState();
  AnsweringTerminal tty(24, "\x1b[?62c");
  std::string error;
  ASSERT_TRUE(terminal::Install(tty.Options(false), error)) << error;
  EXPECT_NE(tty.Output().find("\x1b[8;25;80t"), std::string::npos) << "80 x 25 not asked for";
  SetCursorPosition(5, 0);
  Present();
  auto report = [&](const std::string& bytes) {
    ASSERT_EQ(write(tty.master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    for (int i = 0; i < 20 && !MouseReported(); ++i) PollKey();
    PollKey();
  };
  report("\x1b[<35;5;1M");  // terminal row 0 shows screen row 2
  EXPECT_EQ(MouseRow(), 2);
  MouseShow();  // the pointer on the first row shown pans up by one
  Present();
  report("\x1b[<35;5;1M");
  EXPECT_EQ(MouseRow(), 1);
  Present();
  report("\x1b[<35;5;1M");
  EXPECT_EQ(MouseRow(), 0);
  report("\x1b[<35;5;23M");
  EXPECT_EQ(MouseRow(), 22);
  terminal::Uninstall();
  ResetPlatformState();
}

// A 10-row terminal with a 10-row mode shows it whole. A dialog drawn for
// 25 rows grows the mode, the rows it had kept: with the cursor hidden the
// view pans to what the dialog drew on the new rows (15-20), top to bottom.
TEST(TermBackendFound, AScreenGrownForADialogPansToTheDialog) {
  ResetPlatformState();
  AnsweringTerminal tty(10, "\x1b[?62c");
  std::string error;
  ASSERT_TRUE(terminal::Install(tty.Options(false), error)) << error;
  ASSERT_TRUE(SetScreenSize(kScreenColumns, 10));
  SetCursorVisible(false);
  ScreenMemory()[0] = 'A';
  Present();
  EXPECT_NE(tty.Output().find('A'), std::string::npos);
  ASSERT_TRUE(SetScreenSize(kScreenColumns, kScreenRows));
  ScreenMemory()[0] = 'A';
  ScreenMemory()[15 * ScreenRowBytes()] = 'T';
  ScreenMemory()[20 * ScreenRowBytes()] = 'B';
  Present();
  std::string out = tty.Output();
  EXPECT_NE(out.find('T'), std::string::npos) << "the dialog's top not in view";
  EXPECT_NE(out.find('B'), std::string::npos) << "the dialog's bottom not in view";
  terminal::Uninstall();
  ResetPlatformState();
}

// The furthest row and column (1-based) that a cursor position in `out`
// names.
void FurthestPosition(const std::string& out, int& row, int& column) {
  row = column = 0;
  for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    size_t end = out.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || out[end] != 'H') continue;
    std::string numbers = out.substr(at + 2, end - at - 2);
    size_t semicolon = numbers.find(';');
    int r = semicolon == 0 || numbers.empty() ? 1 : std::atoi(numbers.c_str());
    int c = semicolon == std::string::npos ? 1 : std::atoi(numbers.c_str() + semicolon + 1);
    row = std::max(row, r);
    column = std::max(column, c);
  }
}

// The display's size is the terminal's and follows a resize. A 132 x 40
// mode taken from it is drawn whole; when the user makes the terminal
// 100 x 30 while the program keeps the mode (a dialog is open), the left
// 100 columns of rows 10-39 show, the cursor's row among them.
TEST(TermBackendFound, TheDisplaySizeFollowsTheTerminalAndALargerModeFitsIt) {
  ResetPlatformState();
  AnsweringTerminal tty(40, "\x1b[?62c", 132);
  std::string error;
  ASSERT_TRUE(terminal::Install(tty.Options(true), error)) << error;
  tty.Output();
  int columns = 0, rows = 0;
  DisplaySize(columns, rows);
  EXPECT_EQ(columns, 132);
  EXPECT_EQ(rows, 40);
  ASSERT_TRUE(SetScreenSize(columns, rows));
  uint8_t* lastRow = ScreenMemory() + 39 * ScreenRowBytes();
  lastRow[99 * 2] = 'Y';
  lastRow[131 * 2] = 'Z';
  SetCursorPosition(39, 0);
  Present();
  std::string out = tty.Output();
  EXPECT_NE(out.find('Y'), std::string::npos);
  EXPECT_NE(out.find('Z'), std::string::npos);

  winsize smaller{};
  smaller.ws_col = 100;
  smaller.ws_row = 30;
  ASSERT_EQ(ioctl(tty.master, TIOCSWINSZ, &smaller), 0);
  std::raise(SIGWINCH);  // as the kernel tells the terminal's own programs
  DisplaySize(columns, rows);
  EXPECT_EQ(columns, 100);
  EXPECT_EQ(rows, 30);
  Present();
  out = tty.Output();
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos) << "not drawn again";
  EXPECT_NE(out.find('Y'), std::string::npos);
  EXPECT_EQ(out.find('Z'), std::string::npos);
  EXPECT_EQ(out.find("A terminal of"), std::string::npos);  // 30 rows need no notice
  int furthestRow = 0, furthestColumn = 0;
  FurthestPosition(out, furthestRow, furthestColumn);
  EXPECT_LE(furthestRow, 30);
  EXPECT_LE(furthestColumn, 100);
  terminal::Uninstall();
  ResetPlatformState();
}

bool Handled(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}
// The handler as installed (a sanitizer runtime may have its own in place
// before the test starts).
void* HandlerOf(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return (action.sa_flags & SA_SIGINFO) ? reinterpret_cast<void*>(action.sa_sigaction)
                                        : reinterpret_cast<void*>(action.sa_handler);
}
bool Ignored(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler == SIG_IGN;
}

// With signal handling on, the backend takes what would leave the terminal
// raw, leaves alone what the program ignores, and gives all back.
TEST(TermBackendInstall, TakesSignalsButKeepsTheIgnoredOnesIgnored) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(write(master, "\x1b[?62c", 6), 6);  // the answer to the start-up questions
  std::signal(SIGXFSZ, SIG_IGN);
  void* segvBefore = HandlerOf(SIGSEGV);
  terminal::Options options;
  options.inputFd = slave;
  options.outputFd = slave;
  std::string error;
  ASSERT_TRUE(terminal::Install(options, error)) << error;
  EXPECT_TRUE(Handled(SIGTERM));
  EXPECT_TRUE(Handled(SIGHUP));
  EXPECT_TRUE(Handled(SIGSEGV));
  EXPECT_TRUE(Handled(SIGTSTP));
  EXPECT_TRUE(Ignored(SIGXFSZ));
  terminal::Uninstall();
  EXPECT_FALSE(Handled(SIGTERM));
  EXPECT_EQ(HandlerOf(SIGSEGV), segvBefore);
  EXPECT_TRUE(Ignored(SIGXFSZ));
  std::signal(SIGXFSZ, SIG_DFL);
  close(slave);
  close(master);
}

TEST(TermBackendInstall, RefusesWhatIsNotATerminal) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  terminal::Options options;
  options.inputFd = pipeFds[0];
  options.outputFd = pipeFds[1];
  options.takeSignals = false;
  std::string error;
  EXPECT_FALSE(terminal::Install(options, error));
  EXPECT_FALSE(error.empty());
  close(pipeFds[0]);
  close(pipeFds[1]);
}

}  // namespace
}  // namespace platform
