/*
 * Types scripted keys into ReadLine and compares the returned line, the echo on the screen and the
 * cursor. Each session sets text mode before reading, and the echo starts wherever the cursor
 * stands. Console positions count from 1 with the column first; RowText and AttrAt count from 0
 * with the row first.
 */
#include "platform/text/read_line.h"

#include <gtest/gtest.h>

#include "platform/text/headless_backend.h"
#include "platform/text/text_screen.h"
#include "platform/text/tty_console.h"

namespace platform {
namespace {

using headless::AttrAt;
using headless::RowText;
using headless::Script;
using headless::Session;

struct LineCase {
  const char* name;
  Script keys;
  std::string line;  // what ReadLine gives
  // Padded to 10 characters, so that erased characters must really have become blanks.
  std::string echo;  // row 5 from column 10 on
};

TEST(ReadLine, EditsTheLineAndItsEcho) {
  // Some literals are split after an escape because a hex escape takes in all hex digits that
  // follow: "\x1b" joined to "de" would be one number.
  const LineCase cases[] = {
      {"plain", Script{}.Keys("Hi there\r"), "Hi there", "Hi there  "},
      {"empty", Script{}.Keys("\r"), "", "          "},
      {"backspace", Script{}.Keys("abc\bd\r"), "abd", "abd       "},
      {"backspace on empty line", Script{}.Keys("\b\bx\r"), "x", "x         "},
      {"esc clears",
       Script{}.Keys("abc\x1b"
                     "de\r"),
       "de", "de        "},
      {"keys without a character",
       Script{}
           .Keys("a")
           .Ext(ScanCode::Left)
           .Ext(ScanCode::F1)
           .Keys("\t\x01"
                 "b\r"),
       "ab", "ab        "},
      {"high characters", Script{}.Keys("\xB0\xFE\x7F\r"), "\xB0\xFE\x7F", "\xB0\xFE\x7F       "},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session session(c.keys);
    ConsoleInitTextMode();
    ConsoleSetColours(9, 0);
    ConsoleGoTo(10, 5);
    // Old content must be replaced, not appended to, even when Enter comes at once.
    std::string line = "left over";
    EXPECT_EQ(ReadLine(line), LineEnd::kEnter);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(RowText(4).substr(9, 10), c.echo);
    // Enter leaves the cursor right behind the last character; moving to a new line is not part of
    // ReadLine.
    EXPECT_EQ(ConsoleColumn(), 10 + int(c.line.size()));
    if (!c.line.empty()) {
      // The background is in the high four bits and the foreground in the low four: 0 and 9 give
      // 0x09.
      EXPECT_EQ(AttrAt(4, 9), 0x09);
    }
  }
}

// Of 130 characters typed, 126 are kept and the last 4 dropped; two backspaces leave 124, which is
// a full row of 80 and 44 on the next.
TEST(ReadLine, StopsAt126CharactersAndFollowsTheWrapBack) {
  std::string typed(130, 'x');
  Session session(Script{}.Keys(typed + "\b\b\r"));
  ConsoleInitTextMode();
  ConsoleGoTo(1, 1);
  std::string line;
  EXPECT_EQ(ReadLine(line), LineEnd::kEnter);
  EXPECT_EQ(line, std::string(124, 'x'));
  EXPECT_EQ(RowText(0), std::string(80, 'x'));
  EXPECT_EQ(RowText(1), std::string(44, 'x') + std::string(36, ' '));

  Session wrap(Script{}.Keys("abc\b\b\r"));
  ConsoleInitTextMode();
  // "a" and "b" fill columns 79 and 80 and "c" wraps to row 4. The two backspaces must cross back
  // over the edge and blank both cells, leaving the cursor at column 80 of row 3.
  ConsoleGoTo(79, 3);
  EXPECT_EQ(ReadLine(line), LineEnd::kEnter);
  EXPECT_EQ(line, "a");
  EXPECT_EQ(RowText(2).substr(78), "a ");
  EXPECT_EQ(RowText(3).substr(0, 1), " ");
  EXPECT_EQ(ConsoleColumn(), 80);
  EXPECT_EQ(ConsoleRow(), 3);
}

TEST(ReadLine, CtrlBreakEndsTheInputWithWhatWasTyped) {
  // The break may come as the character 0x03 or as a break request. Either way the typed "ab" is
  // kept and "cd" is not added.
  for (const Script& keys : {Script{}.Keys("ab\x03"
                                           "cd\r"),
                             Script{}.Keys("ab").Break().Keys("cd\r")}) {
    Session session(keys);
    ConsoleInitTextMode();
    std::string line;
    EXPECT_EQ(ReadLine(line), LineEnd::kBreak);
    EXPECT_EQ(line, "ab");
  }
}

}  // namespace
}  // namespace platform
