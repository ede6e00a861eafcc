/*
 * Writes through the console calls and checks cells, colours and cursor, then checks how
 * Ctrl-Break interrupts writing and reading. Console positions count from 1, column first, while
 * RowText, CharAt and AttrAt count from 0, row first. Colours persist from ConsoleSetColours on
 * and also fill the blanks made by clearing and scrolling.
 */
#include "platform/text/tty_console.h"

#include <gtest/gtest.h>

#include "platform/text/headless_backend.h"
#include "platform/text/keyboard.h"
#include "platform/text/text_screen.h"

namespace platform {
namespace {

using headless::AttrAt;
using headless::CharAt;
using headless::RowText;
using headless::Script;
using headless::Session;

// The text may have at most 80 characters, since the subtraction is unsigned and can't go below
// zero.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

TEST(TtyConsole, WritesInTheCurrentColoursAndBreaksLines) {
  Session session(Script{});
  ConsoleInitTextMode();
  ConsoleSetColours(9, 1);
  ConsoleGoTo(5, 3);
  // The line break leads to column 1 of the next row, not back to column 5 where the text began.
  ASSERT_TRUE(ConsoleWrite("ab\r\ncd"));
  EXPECT_EQ(RowText(2).substr(4, 2), "ab");
  EXPECT_EQ(RowText(3).substr(0, 2), "cd");
  // Background 1 in the high four bits and foreground 9 in the low four.
  EXPECT_EQ(AttrAt(2, 4), 0x19);
  EXPECT_EQ(AttrAt(3, 1), 0x19);
  EXPECT_EQ(ConsoleColumn(), 3);
  EXPECT_EQ(ConsoleRow(), 4);
}

TEST(TtyConsole, WrapsAtColumn80AndScrollsAtTheBottomRow) {
  Session session(Script{});
  ConsoleInitTextMode();
  ConsoleGoTo(1, 1);
  ASSERT_TRUE(ConsoleWrite("top"));
  ConsoleGoTo(79, 25);
  ConsoleSetColours(7, 4);
  // "x" and "y" take columns 79 and 80 of the bottom row; "z" finds no room, so the screen moves
  // up one row first.
  ASSERT_TRUE(ConsoleWrite("xyz"));
  // "top" has scrolled off; "xy" ended row 24, "z" starts the fresh row 25.
  EXPECT_EQ(RowText(0), Padded(""));
  EXPECT_EQ(RowText(23).substr(78), "xy");
  EXPECT_EQ(RowText(24), Padded("z"));
  EXPECT_EQ(AttrAt(24, 40), 0x47);  // the new row takes the current colours
  EXPECT_EQ(ConsoleColumn(), 2);
  EXPECT_EQ(ConsoleRow(), 25);
}

TEST(TtyConsole, ClearFillsWithTheCurrentColoursAndGoToIgnoresPositionsOffScreen) {
  Session session(Script{});
  ConsoleInitTextMode();
  ConsoleSetColours(15, 0);
  ConsoleGoTo(10, 10);
  ConsoleClearScreen();
  // The far corner shows that the fill reaches the whole screen: white 15 on black 0 is 0x0F.
  EXPECT_EQ(AttrAt(24, 79), 0x0F);
  EXPECT_EQ(CharAt(12, 12), ' ');
  EXPECT_EQ(ConsoleColumn(), 1);
  EXPECT_EQ(ConsoleRow(), 1);
  // One column too far, one row too far and a column below 1: each call leaves the cursor at 1, 1
  // instead of clamping it.
  ConsoleGoTo(81, 2);
  ConsoleGoTo(2, 26);
  ConsoleGoTo(0, 1);
  EXPECT_EQ(ConsoleColumn(), 1);
  EXPECT_EQ(ConsoleRow(), 1);
}

TEST(TtyConsole, APendingBreakStopsOutputAndIsReportedAsCaretC) {
  Session session(Script{});
  ConsoleInitTextMode();
  // The request stays pending until a console call notices it; the write then returns false and
  // puts nothing on the screen.
  RequestBreak();
  EXPECT_FALSE(ConsoleWrite("lost"));
  EXPECT_EQ(RowText(0), Padded(""));
  // Prints "^C" and moves to the start of the next row.
  ConsoleReportBreak();
  EXPECT_EQ(RowText(0), Padded("^C"));
  EXPECT_EQ(ConsoleRow(), 2);
  EXPECT_EQ(ConsoleColumn(), 1);
  EXPECT_TRUE(ConsoleWrite("on"));  // the request was taken once
}

TEST(TtyConsole, ReadKeyGivesKeysAndStopsAtEitherFormOfCtrlBreak) {
  Key key;
  {
    Session session(Script{}.Ext(ScanCode::F1).Keys("\x03"));
    ASSERT_TRUE(ConsoleReadKey(key));
    EXPECT_EQ(key, ExtendedKey(ScanCode::F1));
    // The character 0x03 counts as a break, so it makes the read fail instead of being handed over
    // as a key.
    EXPECT_FALSE(ConsoleReadKey(key));
  }
  {
    // The read waits through the three idle polls and fails only at the break. The "a" behind it
    // stays queued for the next read.
    Session session(Script{}.Idle(3).Break().Keys("a"));
    EXPECT_FALSE(ConsoleReadKey(key));
    ASSERT_TRUE(ConsoleReadKey(key));
    EXPECT_EQ(key, "a");
  }
}

}  // namespace
}  // namespace platform
