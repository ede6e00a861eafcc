/*
 * Exercises the console layer's colours, cursor and key polling on a headless screen. The fixture
 * opens a backend session holding two scripted keys and then initialises the text screen, so each
 * test starts from a fresh console. Cursor placement counts rows and columns from 1, while the
 * backend's cells and cursor position count from 0, which is why the expected numbers are one
 * lower.
 */
#include <gtest/gtest.h>

#include "cellsmith/screen/console.h"
#include "platform/text/headless_backend.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

using platform::headless::AttrAt;
using platform::headless::CharAt;
using platform::headless::Script;
using platform::headless::Session;

class Console : public ::testing::Test {
 protected:
  Console() : session_(Script{}.Ext(platform::ScanCode::F1).Keys("\r"), NeverEnds()) {
    InitTextScreen();
  }

  static platform::headless::Options NeverEnds() {
    platform::headless::Options options;
    // With -1, polling beyond the two scripted keys yields an empty string, which the last test
    // relies on.
    options.idlePollsAfterEnd = -1;
    return options;
  }

  // The attribute PrintText writes with the current colour.
  static uint8_t PrintedAttribute() {
    PlaceTextCursor(1, 1);
    PrintText("x");
    return AttrAt(0, 0);
  }

  Session session_;
};

TEST_F(Console, AttributeRuleExamples) {
  struct Case {
    int foreground;
    int background;
    uint8_t attribute;
  };
  // The background keeps only its low three bits, so 12 counts as 4 and 7 on 12 gives 0x47, or 71.
  // Adding 16 to the foreground sets the top bit: 25 on 1 gives 0x80 + 0x10 + 9 = 153.
  const Case cases[] = {{2, 0, 2}, {15, 7, 127}, {8, 7, 120}, {16 + 9, 1, 153}, {7, 12, 71}};
  for (const Case& c : cases) {
    SetTextColour(c.foreground, c.background);
    EXPECT_EQ(PrintedAttribute(), c.attribute) << c.foreground << " on " << c.background;
  }
}

TEST_F(Console, OmittedColourKeepsItsValue) {
  SetTextColour(2, 0);
  SetTextColour(10);
  EXPECT_EQ(PrintedAttribute(), 10);
  SetTextColour(15);
  SetTextColour(kKeep, 7);
  EXPECT_EQ(PrintedAttribute(), 127);
}

TEST_F(Console, HidingTheCursorKeepsThePosition) {
  PlaceTextCursor(5, 10, 1);
  PlaceTextCursor(kKeep, kKeep, 0);
  EXPECT_FALSE(platform::CursorShown());
  EXPECT_EQ(platform::Cursor().row, 4);
  EXPECT_EQ(platform::Cursor().column, 9);
  PrintText("a");
  EXPECT_EQ(CharAt(4, 9), 'a');
}

TEST_F(Console, CursorShapeIsSetOnlyWhenGiven) {
  PlaceTextCursor(1, 1, 1, 0, 4);
  PlaceTextCursor(3, 3);
  EXPECT_EQ(platform::Cursor().firstScanLine, 0);
  EXPECT_EQ(platform::Cursor().lastScanLine, 4);
  PlaceTextCursor(kKeep, kKeep, kKeep, 15, 15);
  EXPECT_EQ(platform::Cursor().firstScanLine, 15);
  EXPECT_EQ(platform::Cursor().row, 2);
}

TEST_F(Console, TextEndingOnColumn80StaysPendingOnItsRow) {
  SetTextColour(7, 0);
  // Column 78 is cell 77, so "abc" exactly fills the row. The cursor must stay on row 4 instead of
  // wrapping.
  PlaceTextCursor(5, 78);
  PrintText("abc");
  EXPECT_EQ(CharAt(4, 77), 'a');
  EXPECT_EQ(CharAt(4, 78), 'b');
  EXPECT_EQ(CharAt(4, 79), 'c');
  EXPECT_EQ(CharAt(5, 0), ' ');
  EXPECT_EQ(platform::Cursor().row, 4);
  // Text printed while pending goes nowhere, not onto the next row.
  PrintText("d");
  EXPECT_EQ(CharAt(5, 0), ' ');
  EXPECT_EQ(CharAt(4, 79), 'c');
}

TEST_F(Console, CodeFourPrintsAsItsGlyph) {
  PlaceTextCursor(2, 1);
  PrintText("\x04");
  EXPECT_EQ(CharAt(1, 0), 4);
}

TEST_F(Console, PollKeyGivesExtendedAndOrdinaryKeysThenEmpty) {
  // An extended key arrives as a zero byte and its scan code; the explicit length 2 keeps the
  // literal from ending at that zero.
  EXPECT_EQ(PollKey(), std::string("\0\x3b", 2));
  EXPECT_EQ(PollKey(), "\r");
  EXPECT_EQ(PollKey(), "");
}

}  // namespace
}  // namespace cellsmith
