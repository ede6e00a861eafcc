/*
 * Types scripted keys into the editor and checks the canvas cells, the cursor and the screen that
 * result: overwriting and inserting, deleting cells and lines, shifting the whole canvas, and
 * picking up a colour. The canvas is the reference, read through CanvasGlyphs, CharOf and AttrOf,
 * and ExpectViewportShowsCanvas then compares the screen with it, so an edit that is not redrawn
 * fails too. CanvasGlyphs leaves out trailing blanks, which is why tests that must tell a space
 * from character 0 read the byte itself.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using testing::CanvasGlyphs;
using testing::Repeat;
using testing::RunEditorWith;
using testing::Script;

// Exactly 80 characters, one for each column, all different and none a space, so a shift by one
// cell or a lost edge column shows up in a comparison.
const std::string kFullLine =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&()*+,-./:;<=>";

// Both helpers take the column before the line; byte 0 of a cell is its character and byte 1 its
// attribute.
uint8_t CharOf(int column, int line) { return testing::DocCell(column, line)[0]; }
uint8_t AttrOf(int column, int line) { return testing::DocCell(column, line)[1]; }

// Screen rows show exactly the canvas lines topLine.. of the viewport.
void ExpectViewportShowsCanvas() {
  for (int row = 0; row <= testing::Session().viewport.lastRow; ++row) {
    // Screen rows and canvas lines have the same layout and length here, so a whole row is
    // compared at once, attributes included.
    EXPECT_EQ(std::memcmp(platform::ScreenMemory() + row * testing::kLineBytes,
                          testing::DocLine(testing::Session().viewport.topLine + row),
                          testing::kLineBytes),
              0)
        << "screen row " << row;
  }
}

TEST(EditorTyping, TypedCharactersGoToCanvasAndScreenInTheCurrentColour) {
  RunEditorWith(Script{}.Keys("Hi"));
  EXPECT_EQ(CanvasGlyphs(0), "Hi");
  EXPECT_EQ(AttrOf(0, 0), 7);
  EXPECT_EQ(testing::Session().cursor.column, 2);
  ExpectViewportShowsCanvas();
}

// End puts the cursor on column 79, where each character overwrites the one before it, so only the
// c remains and neither column 78 nor the next line is touched.
TEST(EditorTyping, TypingOnColumn79NeverWraps) {
  Script script;
  script.Ext(ScanCode::End).Keys("abc");
  RunEditorWith(script);
  EXPECT_EQ(CharOf(79, 0), 'c');
  EXPECT_EQ(CharOf(78, 0), 0);
  EXPECT_EQ(CharOf(0, 1), 0);
  EXPECT_EQ(testing::Session().cursor.column, 79);
  EXPECT_EQ(testing::Session().cursor.line, 0);
}

TEST(EditorTyping, InsertModeShiftsTheRestOfTheLineRight) {
  Script script;
  script.Keys(kFullLine).Ext(ScanCode::Home);
  Repeat(script, ScanCode::Right, 10);
  script.Ext(ScanCode::Ins).Keys("Z");
  RunEditorWith(script);
  // The Z takes column 10, the old columns 10 to 78 move to 11 to 79, and the last character drops
  // off: 10 + 1 + 69 = 80.
  std::string expected = kFullLine.substr(0, 10) + "Z" + kFullLine.substr(10, 69);
  EXPECT_EQ(CanvasGlyphs(0), expected);
  EXPECT_EQ(testing::Session().cursor.column, 11);
  EXPECT_NE(testing::Session().insertMode, 0);
  ExpectViewportShowsCanvas();
}

TEST(EditorTyping, InsTogglesBackToOverwrite) {
  Script script;
  script.Keys("abc").Ext(ScanCode::Home).Ext(ScanCode::Ins).Ext(ScanCode::Ins).Keys("X");
  RunEditorWith(script);
  EXPECT_EQ(CanvasGlyphs(0), "Xbc");
  EXPECT_EQ(testing::Session().insertMode, 0);
}

TEST(EditorTyping, FunctionKeysTypeTheirCharacters) {
  Script script;
  // Relies on the scan codes of F1 to F10 being consecutive.
  for (int k = 0; k < 10; ++k) script.Ext(ScanCode(int(ScanCode::F1) + k));
  RunEditorWith(script);
  EXPECT_EQ(CanvasGlyphs(0), "░▒▓█▀▄▌▐■∙");
  EXPECT_EQ(AttrOf(3, 0), 7);
  EXPECT_EQ(testing::Session().cursor.column, 10);
}

TEST(EditorTyping, F5InInsertModeIsTypedLikeItsCharacter) {
  Script script;
  script.Keys("ab").Ext(ScanCode::Home).Ext(ScanCode::Ins).Ext(ScanCode::F5);
  RunEditorWith(script);
  EXPECT_EQ(CanvasGlyphs(0), "▀ab");
  EXPECT_EQ(testing::Session().cursor.column, 1);
}

// The three extended keys have 0 as their first byte and so write character 0 over columns 0 to 2.
// Escape and Tab are typed as characters 27 and 9, and the x on column 5 shows that nothing more
// was written.
TEST(EditorTyping, KeysWithoutATableRowTypeTheirFirstByte) {
  Script script;
  script.Keys("xxxxxx").Ext(ScanCode::Home);
  script.Key(platform::Key{'\0', char(104)}).Ext(ScanCode::F11);  // Alt+F1
  script.Key(platform::Key{'\0', char(84)});                      // Shift+F1
  script.Keys("\x1b\t");
  RunEditorWith(script);
  EXPECT_EQ(CharOf(0, 0), 0);
  EXPECT_EQ(CharOf(1, 0), 0);
  EXPECT_EQ(CharOf(2, 0), 0);
  EXPECT_EQ(CharOf(3, 0), 27);
  EXPECT_EQ(CharOf(4, 0), 9);
  EXPECT_EQ(CharOf(5, 0), 'x');
  EXPECT_EQ(testing::Session().cursor.column, 5);
}

// Backspace blanks the cell to the left and steps onto it without closing the gap, in insert mode
// as well. After seven letters and two presses of Left the cursor is on column 5, so the e on
// column 4 becomes a space. On column 0 it changes nothing.
TEST(EditorTyping, BackspaceWritesASpaceLeftOfTheCursor) {
  struct Case {
    const char* what;
    Script script;
    std::string line;
    int column;
  };
  Case cases[] = {
      {"on column 0", Script{}.Keys("ab").Ext(ScanCode::Home).Keys("\b"), "ab", 0},
      {"on column 5", Script{}.Keys("abcdefg").Ext(ScanCode::Left).Ext(ScanCode::Left).Keys("\b"),
       "abcd fg", 4},
      {"in insert mode",
       Script{}
           .Keys("abcdefg")
           .Ext(ScanCode::Ins)
           .Ext(ScanCode::Left)
           .Ext(ScanCode::Left)
           .Keys("\b"),
       "abcd fg", 4},
  };
  for (const Case& c : cases) {
    RunEditorWith(c.script);
    EXPECT_EQ(CanvasGlyphs(0), c.line) << c.what;
    EXPECT_EQ(testing::Session().cursor.column, c.column) << c.what;
    ExpectViewportShowsCanvas();
  }
  // Looks at the canvas of the last case only, where column 4 is the cell just blanked.
  EXPECT_EQ(AttrOf(4, 0), 7);
}

// The rest of the line moves one cell left, and the freed column 79 gets a space in attribute 7.
TEST(EditorTyping, DelRemovesTheCellUnderTheCursor) {
  Script script;
  script.Keys(kFullLine).Ext(ScanCode::Home).Ext(ScanCode::Del);
  RunEditorWith(script);
  EXPECT_EQ(CanvasGlyphs(0), kFullLine.substr(1));
  EXPECT_EQ(CharOf(79, 0), ' ');
  EXPECT_EQ(AttrOf(79, 0), 7);
  EXPECT_EQ(testing::Session().cursor.column, 0);
  ExpectViewportShowsCanvas();
}

TEST(EditorTyping, DelOnColumn79LeavesASpaceAndMovesNothing) {
  Script script;
  // Typing 80 characters leaves the cursor on column 79, on top of the last one, so no key is
  // needed to get there.
  script.Keys(kFullLine).Ext(ScanCode::Del);
  RunEditorWith(script);
  EXPECT_EQ(CanvasGlyphs(0), kFullLine.substr(0, 79));
  EXPECT_EQ(CharOf(79, 0), ' ');
  EXPECT_EQ(testing::Session().cursor.column, 79);
  ExpectViewportShowsCanvas();
}

TEST(EditorTyping, AltIInsertsABlankLineAndLosesLine399) {
  Script script;
  script.Keys("a\rb").Ext(ScanCode::CtrlEnd).Ext(ScanCode::Home).Keys("z");
  script.Ext(ScanCode::CtrlHome).Ext(ScanCode::AltI);
  RunEditorWith(script);
  EXPECT_EQ(CanvasGlyphs(0), "");
  EXPECT_EQ(CharOf(0, 0), 0);
  EXPECT_EQ(CanvasGlyphs(1), "a");
  EXPECT_EQ(CanvasGlyphs(2), "b");
  EXPECT_EQ(CanvasGlyphs(399), "");
  EXPECT_EQ(testing::Session().cursor.line, 0);
  ExpectViewportShowsCanvas();
}

TEST(EditorTyping, AltYRemovesTheLineUnderTheCursor) {
  Script script;
  script.Keys("a\rb\rc").Ext(ScanCode::Up).Ext(ScanCode::AltY);
  RunEditorWith(script);
  EXPECT_EQ(CanvasGlyphs(0), "a");
  EXPECT_EQ(CanvasGlyphs(1), "c");
  EXPECT_EQ(CanvasGlyphs(2), "");
  EXPECT_EQ(testing::Session().cursor.line, 1);
  ExpectViewportShowsCanvas();
}

// On the last line there is nothing below to push down or pull up, so both keys come to the same
// result, a line of character 0 in attribute 7.
TEST(EditorTyping, AltIAndAltYOnLine399BlankIt) {
  for (ScanCode code : {ScanCode::AltI, ScanCode::AltY}) {
    Script script;
    script.Ext(ScanCode::CtrlEnd).Ext(ScanCode::Home).Keys("zz").Ext(code);
    RunEditorWith(script);
    for (int column = 0; column < 80; ++column) {
      EXPECT_EQ(CharOf(column, 399), 0);
      EXPECT_EQ(AttrOf(column, 399), 7);
    }
    ExpectViewportShowsCanvas();
  }
}

TEST(EditorTyping, CanvasShiftsLoseTheEdgeColumnOnly) {
  struct Case {
    ScanCode first;
    ScanCode second;
    int spaceColumn;
  };
  for (Case c : {Case{ScanCode::CtrlLeft, ScanCode::CtrlRight, 0},
                 Case{ScanCode::CtrlRight, ScanCode::CtrlLeft, 79}}) {
    Script script;
    script.Keys(kFullLine).Ext(ScanCode::Down).Ext(ScanCode::Home).Keys("q");
    script.Ext(c.first).Ext(c.second);
    RunEditorWith(script);
    // The shift covers all 400 lines, so even lines that were never typed on get a space in the
    // edge column, while their other cells keep character 0.
    for (int line = 0; line < 400; ++line) {
      EXPECT_EQ(CharOf(c.spaceColumn, line), ' ') << line;
      EXPECT_EQ(AttrOf(c.spaceColumn, line), 7) << line;
    }
    std::string line0 = kFullLine;
    line0[size_t(c.spaceColumn)] = ' ';
    if (c.spaceColumn == 79) line0.pop_back();  // trailing spaces are not shown
    EXPECT_EQ(CanvasGlyphs(0), line0);
    EXPECT_EQ(CharOf(0, 1), c.spaceColumn == 0 ? ' ' : 'q');
    EXPECT_EQ(CharOf(1, 1), 0);
    EXPECT_EQ(testing::Session().cursor.column, 1);
    ExpectViewportShowsCanvas();
  }
}

TEST(EditorTyping, PickUpColourSplitsTheCellAttribute) {
  RunEditorWith(Script{}.Ext(ScanCode::AltU));
  EXPECT_EQ(testing::Session().foreground, 7);
  EXPECT_EQ(testing::Session().background, 0);
  EXPECT_EQ(testing::Session().bright, 0);
  EXPECT_EQ(testing::Session().blink, 0);
  // 0xDA is 128 + 5 * 16 + 8 + 2: blink, background 5, bright and foreground 2. The session keeps
  // blink and bright as their bit values, 128 and 8, but the background as a plain 0 to 7 number,
  // and CurrentAttribute has to put the same byte together again.
  testing::DocCell(3, 2)[1] = 0xDA;
  PickUpColour(testing::Doc(), testing::Session(), 3, 2);
  EXPECT_EQ(testing::Session().blink, 128);
  EXPECT_EQ(testing::Session().bright, 8);
  EXPECT_EQ(testing::Session().foreground, 2);
  EXPECT_EQ(testing::Session().background, 5);
  EXPECT_EQ(CurrentAttribute(testing::Session()), 0xDA);
}

}  // namespace
}  // namespace cellsmith
