/*
 * Scripted key presses run through the whole editor, and the tests then compare what is left
 * behind: the text screen, the platform's blink mode, and the document and session reached through
 * Doc() and Session(). Some scripts stop with the options dialog still open, to see what a switch
 * does at once; others close it, to see what stays. Left and Right flip a switch instead of
 * setting it, so an expected value depends on how many flips came before, counted from an editor
 * that starts with iCE colour off and the status line shown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cellsmith/edit/editor.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/dialog_run.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::headless::AttrAt;
using platform::headless::CharAt;
using platform::headless::RowText;
using namespace cellsmith::testing;

// Opens the dialog on its first item, moves to the second, flips it and closes. The first use in a
// script hides the status line and the second shows it again. Keep this above the constants built
// from it, because objects at namespace scope in one file are initialised from top to bottom.
const Keys kToggleStatusLine = {kAltO, kDownKey, kRightKey, kEscKey};

// The 17 characters of an item, 0-based screen row 18 or 19 from column 58.
std::string ItemText(int item) { return RowText(18 + item).substr(58, 17); }

// One script and the two items it should leave on the screen.
struct ItemsCase {
  const char* name;
  Keys keys;  // ends inside the dialog
  // Both texts fill all 17 characters that ItemText cuts out, with the state right-aligned behind
  // the colon: two spaces before ON, one before OFF.
  const char* iceLine;
  const char* statusLine;
  // Counted from 0, and added to row 18 to find the item's screen row.
  int selected;
};

class OptionItems : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(OptionItems, ShowTheSwitchesAndHighlightTheSelection) {
  const ItemsCase& c = GetParam();
  RunEditorWith(ScriptOf(c.keys));
  EXPECT_EQ(ItemText(0), c.iceLine);
  EXPECT_EQ(ItemText(1), c.statusLine);
  // Columns 58 to 74 are the cells ItemText reads. Checking each one catches a highlight that
  // covers part of an item or stays behind on the item just left.
  for (int item = 0; item < 2; ++item) {
    for (int column = 58; column < 75; ++column) {
      ASSERT_EQ(AttrAt(18 + item, column), item == c.selected ? 10 : 2) << item << " " << column;
    }
  }
}

// With two items, Up from the first wraps to the second, so Up and Down lead to the same place.
// Alt+C is among the ignored keys although it opens the colour choice when pressed in the editor
// itself.
INSTANTIATE_TEST_SUITE_P(
    Keys, OptionItems,
    ::testing::Values(
        ItemsCase{"FreshEditor", {kAltO}, "iCEColor    : OFF", "Status Line :  ON", 0},
        ItemsCase{"DownSelectsTheStatusLine",
                  {kAltO, kDownKey},
                  "iCEColor    : OFF",
                  "Status Line :  ON",
                  1},
        ItemsCase{"UpAlsoMovesToTheOtherItem",
                  {kAltO, kUpKey},
                  "iCEColor    : OFF",
                  "Status Line :  ON",
                  1},
        ItemsCase{"TwoMovesComeBack",
                  {kAltO, kDownKey, kUpKey},
                  "iCEColor    : OFF",
                  "Status Line :  ON",
                  0},
        ItemsCase{"RightSwitchesIceColourOn",
                  {kAltO, kRightKey},
                  "iCEColor    :  ON",
                  "Status Line :  ON",
                  0},
        ItemsCase{
            "LeftSwitchesItToo", {kAltO, kLeftKey}, "iCEColor    :  ON", "Status Line :  ON", 0},
        ItemsCase{"RightTwiceSwitchesItBackOff",
                  {kAltO, kRightKey, kRightKey},
                  "iCEColor    : OFF",
                  "Status Line :  ON",
                  0},
        ItemsCase{"RightOnItem1HidesTheStatusLine",
                  {kAltO, kDownKey, kRightKey},
                  "iCEColor    : OFF",
                  "Status Line : OFF",
                  1},
        ItemsCase{"OtherKeysDoNothing",
                  {kAltO, Key("a"), Key("1"), Key(" "), kF1, kAltC},
                  "iCEColor    : OFF",
                  "Status Line :  ON",
                  0}),
    [](const ::testing::TestParamInfo<ItemsCase>& test) { return test.param.name; });

struct IceCase {
  const char* name;
  Keys keys;
  // On is -1 and off is 0, so a test against 1 would miss the on state. The blink mode is the
  // opposite in every row of the table.
  int16_t iceColor;
  bool blinkMode;
};

class IceSwitch : public ::testing::TestWithParam<IceCase> {};

TEST_P(IceSwitch, ChangesTheDisplayModeAndNeverTheCells) {
  const IceCase& c = GetParam();
  // A blinking light grey "x" (swatch 23) on the first cell.
  Keys blinkingX = {kAltC, kDownKey, kDownKey, kEnterKey, kEnterKey, Key("x")};
  // The x is typed before the switch is touched, so the checks below show what switching does to a
  // cell that already exists.
  RunEditorWith(ScriptOf(Join({blinkingX, c.keys})));
  EXPECT_EQ(testing::Doc().iceColor, c.iceColor);
  EXPECT_EQ(platform::BlinkMode(), c.blinkMode);
  // 0x87 is bit 7, background 0 and foreground 7. With blinking on, bit 7 makes the character
  // blink; with it off, the same bit selects the bright background 8. The byte therefore has to
  // stay the same in both modes, in the canvas and on the screen.
  EXPECT_EQ(testing::DocCell(0, 0)[1], 0x87);
  EXPECT_EQ(CharAt(0, 0), 'x');
  EXPECT_EQ(AttrAt(0, 0), 0x87);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, IceSwitch,
    ::testing::Values(IceCase{"StartsBlinking", {}, 0, true},
                      IceCase{"RightActsWhileTheDialogIsOpen", {kAltO, kRightKey}, -1, false},
                      IceCase{"StaysOnAfterEsc", {kAltO, kRightKey, kEscKey}, -1, false},
                      IceCase{"StaysOnAfterEnter", {kAltO, kLeftKey, kEnterKey}, -1, false},
                      IceCase{
                          "RightTwiceBlinksAgain", {kAltO, kRightKey, kRightKey, kEscKey}, 0, true},
                      IceCase{"ReopeningAndLeftSwitchesOff",
                              {kAltO, kRightKey, kEscKey, kAltO, kLeftKey, kEscKey},
                              0,
                              true},
                      IceCase{"TheStatusLineSwitchLeavesItAlone",
                              {kAltO, kDownKey, kRightKey, kRightKey, kEscKey},
                              0,
                              true}),
    [](const ::testing::TestParamInfo<IceCase>& test) { return test.param.name; });

TEST(OptionsDialog, LeavingTheEditorWithIceColourOnKeepsBrightBackgrounds) {
  // Alt+X asks before leaving, and the y answers it. The mode is read after the editor has ended.
  EditorRun run = RunEditorWith(ScriptOf({kAltO, kRightKey, kEscKey, kAltX, Key("y")}));
  EXPECT_TRUE(run.exited);
  EXPECT_FALSE(platform::BlinkMode());
}

TEST(OptionsDialog, StatusLineShowsTheIceColourStateAfterClosing) {
  RunEditorWith(ScriptOf({kAltO, kRightKey, kEscKey}));
  EXPECT_EQ(RowText(23).substr(31, 3), " ON");
}

// The expected view after a script. In each row of the table line equals topLine plus cursorRow,
// as in 377 + 10 = 387; a new row has to keep that sum.
struct ViewportCase {
  const char* name;
  Keys keys;
  // lastRow is 21 while the status line takes rows 22 to 24, and 24 while it is hidden.
  int16_t topLine, cursorRow, line, lastRow;
};

class StatusLineSwitch : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(StatusLineSwitch, KeepsTheViewportWithinItsRows) {
  const ViewportCase& c = GetParam();
  RunEditorWith(ScriptOf(c.keys));
  EXPECT_EQ(testing::Session().viewport.topLine, c.topLine);
  EXPECT_EQ(testing::Session().viewport.cursorRow, c.cursorRow);
  EXPECT_EQ(testing::Session().cursor.line, c.line);
  EXPECT_EQ(testing::Session().viewport.lastRow, c.lastRow);
}

// Ctrl+End, 22 times Up and 10 times Down: topLine 377, cursorRow 10.
const Keys kToRow10OfTop377 = Join({{kCtrlEnd}, Times(kUpKey, 22), Times(kDownKey, 10)});
// With the status line hidden: Ctrl+End, Up: topLine 375, cursorRow 23.
const Keys kToRow23OfTop375 = Join({kToggleStatusLine, {kCtrlEnd, kUpKey}});

INSTANTIATE_TEST_SUITE_P(
    Keys, StatusLineSwitch,
    ::testing::Values(
        ViewportCase{"Before377", kToRow10OfTop377, 377, 10, 387, 21},
        ViewportCase{"HidingAtTop377", Join({kToRow10OfTop377, kToggleStatusLine}), 375, 10, 385,
                     24},
        ViewportCase{"HidingActsWhileTheDialogIsOpen",
                     Join({kToRow10OfTop377, {kAltO, kDownKey, kRightKey}}), 375, 10, 385, 24},
        ViewportCase{"HidingAtTheTopMovesNothing", kToggleStatusLine, 0, 0, 0, 24},
        ViewportCase{"BeforeRow23", kToRow23OfTop375, 375, 23, 398, 24},
        ViewportCase{"ShowingAtRow23", Join({kToRow23OfTop375, kToggleStatusLine}), 375, 21, 396,
                     21},
        ViewportCase{"ShowingAtRow21MovesNothing",
                     Join({kToggleStatusLine, Times(kDownKey, 21), kToggleStatusLine}), 0, 21, 21,
                     21},
        ViewportCase{"HideAndShowInOneDialog",
                     Join({kToRow10OfTop377, {kAltO, kDownKey, kRightKey, kRightKey, kEscKey}}),
                     375, 10, 385, 21}),
    [](const ::testing::TestParamInfo<ViewportCase>& test) { return test.param.name; });

TEST(OptionsDialog, HiddenStatusLineGivesItsRowsToTheCanvas) {
  // Ctrl+End puts the cursor on the last screen row, line 399, where "z" goes.
  RunEditorWith(ScriptOf(Join({kToggleStatusLine, {kCtrlEnd, Key("z")}})));
  EXPECT_EQ(std::memcmp(platform::ScreenMemory(), testing::DocLine(375), 25 * testing::kLineBytes),
            0);
  EXPECT_EQ(CharAt(24, 0), 'z');
}

TEST(OptionsDialog, ClosingWithTheStatusLineHiddenPaintsTheCanvasOverIt) {
  RunEditorWith(ScriptOf(kToggleStatusLine));
  // An untouched canvas cell holds character 0 with attribute 7, so any piece of the status line
  // left on its three rows shows up as a difference.
  for (int row = 22; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      ASSERT_EQ(CharAt(row, column), 0) << row << " " << column;
      ASSERT_EQ(AttrAt(row, column), 7) << row << " " << column;
    }
  }
}

struct PointerCase {
  const char* name;
  Keys keys;
  int16_t cursorRow;  // where the button held on screen row 24 puts the cursor
};

class PointerRows : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerRows, FollowTheViewport) {
  const PointerCase& c = GetParam();
  // The script sends no release, so the button is still down at the end. With the status line
  // shown, row 24 lies below the view and the cursor stops at row 21; with it hidden, row 24 is a
  // canvas row like the others.
  RunEditorWith(ScriptOf(c.keys).Mouse(3, 24, true).Idle(2));
  EXPECT_EQ(testing::Session().viewport.cursorRow, c.cursorRow);
  EXPECT_EQ(testing::Session().cursor.column, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PointerRows,
    ::testing::Values(PointerCase{"WithTheStatusLine", {}, 21},
                      PointerCase{"StatusLineHidden", kToggleStatusLine, 24},
                      PointerCase{"StatusLineShownAgain",
                                  Join({kToggleStatusLine, kToggleStatusLine}), 21}),
    [](const ::testing::TestParamInfo<PointerCase>& test) { return test.param.name; });

// The switch has to draw at once here, without waiting for the dialog to close.
TEST(OptionsDialog, ShowingTheStatusLineDrawsItWhileTheDialogIsOpen) {
  // The canvas covers rows 22-24 first, then the status line comes back.
  RunEditorWith(ScriptOf(Join({kToggleStatusLine, {kRightKey, kAltO, kDownKey, kRightKey}})));
  // Character 223 is the upper half block, in white on light grey.
  EXPECT_EQ(CharAt(22, 1), 223);
  EXPECT_EQ(AttrAt(22, 1), 0x7F);
  EXPECT_EQ(RowText(23).substr(2, 2), "X:");
  // The Right pressed between the two dialogs moved the cursor from column 0 to column 1, and the
  // field shows that number counted from 0.
  EXPECT_EQ(RowText(23).substr(5, 2), " 1") << "the cursor column in the X field";
  EXPECT_EQ(RowText(24).substr(10, 5), "File:");
  EXPECT_FALSE(platform::CursorShown());
  EXPECT_EQ(ItemText(1), "Status Line :  ON");
}

struct FileFieldCase {
  const char* name;
  Keys keys;  // after saving the canvas as "demo"
  const char* fileField;
};

class FileNameField : public ::testing::TestWithParam<FileFieldCase> {};

TEST_P(FileNameField, IsBlankOnlyWhileTheDialogThatShowedTheStatusLineIsOpen) {
  const FileFieldCase& c = GetParam();
  TempDir dir;
  InDirectory in(dir.path());
  // The A picks the format, the letters after it spell the name, and the two Enters finish the
  // save. The name is typed without a directory.
  Keys saveAsDemo = {kAltS, Key("A"), Key("d"), Key("e"), Key("m"), Key("o"), kEnterKey, kEnterKey};
  RunEditorWith(ScriptOf(Join({saveAsDemo, c.keys})));
  ASSERT_EQ(testing::Doc().fileName, "demo");
  EXPECT_EQ(RowText(24).substr(16, 8), c.fileField);
  // The field keeps its own attribute even when it is blank, so blank here means spaces drawn in
  // the field and not canvas showing through.
  EXPECT_EQ(AttrAt(24, 16), 2);
}

// The last two rows both hide the status line and show it again; they differ just in whether the
// second dialog is still open when the screen is read.
INSTANTIATE_TEST_SUITE_P(
    Keys, FileNameField,
    ::testing::Values(
        // The save's message covers the last row until the next key.
        FileFieldCase{"BeforeTheSwitch", {kRightKey}, "demo    "},
        FileFieldCase{"WhileTheDialogIsOpen",
                      Join({kToggleStatusLine, {kAltO, kDownKey, kRightKey}}), "        "},
        FileFieldCase{"AfterItCloses", Join({kToggleStatusLine, kToggleStatusLine}), "demo    "}),
    [](const ::testing::TestParamInfo<FileFieldCase>& test) { return test.param.name; });

TEST(OptionsDialog, ClosingWithTheStatusLineShownKeepsIt) {
  RunEditorWith(ScriptOf(Join({kToggleStatusLine, kToggleStatusLine})));
  EXPECT_EQ(CharAt(22, 1), 223);
  EXPECT_EQ(RowText(23).substr(2, 2), "X:");
  // The 22 rows compared include rows 18 and 19, where the dialog's items stood, so this also
  // shows that closing put the canvas back under the dialog.
  EXPECT_EQ(std::memcmp(platform::ScreenMemory(), testing::DocLine(0), 22 * testing::kLineBytes),
            0);
}

}  // namespace
}  // namespace cellsmith
