/*
 * Drives the colour picker with scripted keys and checks both what it chooses and what it draws.
 * Alt+C opens the foreground step, and Enter or Esc there leads on to the background step, whose
 * Enter or Esc closes the picker. Key lists are joined into a script and run through the editor,
 * after which the tests read the session's colour, the first document cell or the screen cells.
 * Turning iCE colour on beforehand changes both grids: blinking foregrounds go and bright
 * backgrounds come. Scripts that stop inside the picker leave it on the screen for the drawing
 * tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "cellsmith/edit/editor.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/dialog_run.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::headless::AttrAt;
using platform::headless::CharAt;
using namespace cellsmith::testing;

// Goes in front of a case's own keys, because the setting has to be changed before the picker
// opens.
const Keys kIceOn = {kAltO, kRightKey, kEscKey};
// Swatch 20 with iCE colour off (blinking red), then background 3 (cyan).
const Keys kBlinkingRedOnCyan = {kAltC,     kDownKey,  kDownKey,  kLeftKey,  kLeftKey, kLeftKey,
                                 kEnterKey, kRightKey, kRightKey, kRightKey, kEnterKey};
// Under iCE colour: foreground 9 (bright blue), background 10 (bright green).
const Keys kBrightBlueOnBrightGreen = Join({kIceOn,
                                            {kAltC, kDownKey, kRightKey, kRightKey, kEnterKey,
                                             kDownKey, kRightKey, kRightKey, kEnterKey}});

// Foreground and background are 0 to 7, while bright is 0 or 8 and blink is 0 or 128, the weights
// they have in an attribute byte. Under iCE colour the 128 stands for a bright background.
struct Colour {
  int foreground, background, bright, blink;
};

void ExpectColour(const Colour& want) {
  EXPECT_EQ(testing::Session().foreground, want.foreground);
  EXPECT_EQ(testing::Session().background, want.background);
  EXPECT_EQ(testing::Session().bright, want.bright);
  EXPECT_EQ(testing::Session().blink, want.blink);
}

// The 0-based screen cells holding a bright green "[" within the rows and
// columns given: where the picker's brackets are.
std::vector<std::pair<int, int>> BracketsIn(int firstRow, int lastRow, int firstColumn,
                                            int lastColumn) {
  // Collects every match instead of stopping at the first, so that a bracket left behind on an old
  // swatch makes the comparison fail. Both ends of the ranges are included.
  std::vector<std::pair<int, int>> found;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
      if (CharAt(r, c) == '[' && AttrAt(r, c) == 10) found.emplace_back(r, c);
    }
  }
  return found;
}

// 0-based screen rows and columns of the two grids' contents.
std::vector<std::pair<int, int>> ForegroundBrackets() { return BracketsIn(3, 12, 3, 26); }
// Background swatches stand in columns 23 to 44, so their brackets reach one column further on
// each side.
std::vector<std::pair<int, int>> BackgroundBrackets() { return BracketsIn(7, 11, 22, 45); }

struct ChoiceCase {
  // Becomes part of the test's name, so it must be unique in its list and made of letters, digits
  // and underscores only.
  const char* name;
  Keys keys;
  Colour want;
};

class ColourChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Every case then types one character, which must land on the first cell in
// the chosen colour: a key the picker should have ignored would have typed
// something or moved the cursor.
TEST_P(ColourChoice, SetsTheColourThatTypingThenUses) {
  const ChoiceCase& c = GetParam();
  RunEditorWith(ScriptOf(c.keys).Keys("x"));
  ExpectColour(c.want);
  EXPECT_EQ(testing::DocCell(0, 0)[0], 'x');
  // For bright blue on bright green this is 2 * 16 + 1 + 8 + 128 = 169.
  EXPECT_EQ(testing::DocCell(0, 0)[1],
            c.want.background * 16 + c.want.foreground + c.want.bright + c.want.blink);
  // Column 1 means that x alone moved the cursor.
  EXPECT_EQ(testing::Session().cursor.column, 1);
}

// Swatches are numbered eight to a row, and the start colour is foreground 7 on background 0. Left
// and Right wrap within the row, Up and Down within the column. Without iCE colour three Downs
// reach 31, which is 16 + 15 and so gives foreground 7, bright 8 and blink 128, and a fourth
// returns to 7. With it there are only two rows, so three Downs end on 15. Esc gives up the move
// in its own step only, so the other step can still change the colour.
INSTANTIATE_TEST_SUITE_P(
    Keys, ColourChoice,
    ::testing::Values(
        ChoiceCase{"EnterEnterKeepsTheStartColour", {kAltC, kEnterKey, kEnterKey}, {7, 0, 0, 0}},
        ChoiceCase{"EscEscKeepsTheStartColour", {kAltC, kEscKey, kEscKey}, {7, 0, 0, 0}},
        ChoiceCase{"EscAfterMovingKeepsTheColour",
                   {kAltC, kDownKey, kLeftKey, kEscKey, kRightKey, kEscKey},
                   {7, 0, 0, 0}},
        ChoiceCase{"EscInTheForegroundStepStillLetsTheBackgroundChange",
                   {kAltC, kDownKey, kEscKey, kRightKey, kEnterKey},
                   {7, 1, 0, 0}},
        ChoiceCase{"Swatch20IsBlinkingRed",
                   {kAltC, kDownKey, kDownKey, kLeftKey, kLeftKey, kLeftKey, kEnterKey, kEnterKey},
                   {4, 0, 0, 128}},
        ChoiceCase{"ThreeDownsFromSwatch7IsBlinkingWhite",
                   {kAltC, kDownKey, kDownKey, kDownKey, kEnterKey, kEnterKey},
                   {7, 0, 8, 128}},
        ChoiceCase{"FourDownsFromSwatch7ComeBackToIt",
                   {kAltC, kDownKey, kDownKey, kDownKey, kDownKey, kEnterKey, kEnterKey},
                   {7, 0, 0, 0}},
        ChoiceCase{"BlinkingColourKeptByEnterEnter",
                   Join({kBlinkingRedOnCyan, {kAltC, kEnterKey, kEnterKey}}),
                   {4, 3, 0, 128}},
        ChoiceCase{"BlinkingColourKeptByEscEsc",
                   Join({kBlinkingRedOnCyan, {kAltC, kEscKey, kEscKey}}),
                   {4, 3, 0, 128}},
        ChoiceCase{
            "RightOnColumn7WrapsToColumn0", {kAltC, kRightKey, kEnterKey, kEnterKey}, {0, 0, 0, 0}},
        ChoiceCase{
            "LeftOnColumn0WrapsToColumn7", {kAltC, kEnterKey, kLeftKey, kEnterKey}, {7, 7, 0, 0}},
        ChoiceCase{"UpOnTheTopRowWrapsToTheBottomRow",
                   {kAltC, kUpKey, kEnterKey, kEnterKey},
                   {7, 0, 8, 128}},
        ChoiceCase{"UpAndDownStayOnTheOneBackgroundRowWithoutIce",
                   {kAltC, kEnterKey, kRightKey, kDownKey, kUpKey, kUpKey, kEnterKey},
                   {7, 1, 0, 0}},
        ChoiceCase{"LettersDigitsAndFunctionKeysAreIgnored",
                   {kAltC, Key("a"), Key("5"), kF1, kF10, kDownKey, Key("q"), kEnterKey, Key("z"),
                    kF4, kRightKey, Key(" "), kEnterKey},
                   {7, 1, 8, 0}},
        ChoiceCase{"IceBackgroundSwatch13IsBrightMagenta",
                   Join({kIceOn,
                         {kAltC, kEnterKey, kDownKey, kRightKey, kRightKey, kRightKey, kRightKey,
                          kRightKey, kEnterKey}}),
                   {7, 5, 0, 128}},
        ChoiceCase{"IceForegroundGridHasTwoRowsAndNoBlink",
                   Join({kIceOn, {kAltC, kDownKey, kDownKey, kDownKey, kEnterKey, kEnterKey}}),
                   {7, 0, 8, 0}},
        ChoiceCase{"IceBackgroundUpOnRow0WrapsToTheBrightRow",
                   Join({kIceOn, {kAltC, kEnterKey, kUpKey, kEnterKey}}),
                   {7, 0, 0, 128}},
        ChoiceCase{"IceBrightBackgroundKeptByEnterEnter",
                   Join({kBrightBlueOnBrightGreen, {kAltC, kEnterKey, kEnterKey}}),
                   {1, 2, 8, 128}},
        ChoiceCase{
            "IceBrightBackgroundKeptByEscEsc",
            Join({kBrightBlueOnBrightGreen, {kAltC, kDownKey, kEscKey, kLeftKey, kUpKey, kEscKey}}),
            {1, 2, 8, 128}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& test) { return test.param.name; });

struct BracketCase {
  const char* name;
  Keys keys;        // ends inside the picker
  bool background;  // in the background step
  int row, column;  // 0-based cell of the "["
};

class BracketPosition : public ::testing::TestWithParam<BracketCase> {};

TEST_P(BracketPosition, BracketsFrameTheSelectedSwatch) {
  const BracketCase& c = GetParam();
  RunEditorWith(ScriptOf(c.keys));
  // Comparing the whole list demands exactly one opening bracket in the grid.
  std::vector<std::pair<int, int>> want = {{c.row, c.column}};
  EXPECT_EQ(c.background ? BackgroundBrackets() : ForegroundBrackets(), want);
  // The swatch takes the one cell between the brackets.
  EXPECT_EQ(CharAt(c.row, c.column + 2), ']');
  EXPECT_EQ(AttrAt(c.row, c.column + 2), 10);
}

// The opening bracket of foreground swatch n is at row 4 + n / 8 * 2, column 3 + n % 8 * 3: swatch
// 20 gives 8 and 15. In the background grid the bases are 8 and 22, so swatch 10 gives 10 and 28.
INSTANTIATE_TEST_SUITE_P(
    Keys, BracketPosition,
    ::testing::Values(
        BracketCase{"LightGreyStartsOnSwatch7", {kAltC}, false, 4, 24},
        BracketCase{"BlinkingColourStartsInTheLowerHalf", Join({kBlinkingRedOnCyan, {kAltC}}),
                    false, 8, 15},
        BracketCase{
            "ThreeDownsReachSwatch31", {kAltC, kDownKey, kDownKey, kDownKey}, false, 10, 24},
        BracketCase{"FourDownsReturnToSwatch7",
                    {kAltC, kDownKey, kDownKey, kDownKey, kDownKey},
                    false,
                    4,
                    24},
        BracketCase{"IceBrightForegroundStartsOnRow1", Join({kBrightBlueOnBrightGreen, {kAltC}}),
                    false, 6, 6},
        BracketCase{"BackgroundStartsOnTheCurrentBackground",
                    Join({kBlinkingRedOnCyan, {kAltC, kEnterKey}}), true, 8, 31},
        BracketCase{"IceBrightBackgroundStartsOnRow1",
                    Join({kBrightBlueOnBrightGreen, {kAltC, kEnterKey}}), true, 10, 28}),
    [](const ::testing::TestParamInfo<BracketCase>& test) { return test.param.name; });

TEST(ColourPicker, ForegroundGridWithoutIceHasSixteenSteadyAndSixteenBlinkingSwatches) {
  RunEditorWith(ScriptOf({kAltC}));
  for (int i = 0; i < 32; ++i) {
    // The integer division comes first: swatch 20 is in row 2 * 2 + 4 = 8, column 4 * 3 + 4 = 16.
    int row = i / 8 * 2 + 4, column = i % 8 * 3 + 4;
    SCOPED_TRACE(i);
    EXPECT_EQ(CharAt(row, column), 219);
    // The low four bits are the colour and 128 makes it blink, so swatch 20 has 4 + 128 = 132.
    EXPECT_EQ(AttrAt(row, column), (i & 15) + (i >= 16 ? 128 : 0));
  }
  // The last swatches are in row 10 and one free row follows, so the bottom edge falls in row 12.
  EXPECT_EQ(CharAt(12, 4), 220) << "the box is 13 rows high";
}

TEST(ColourPicker, IceForegroundGridHasSixteenSteadySwatches) {
  RunEditorWith(ScriptOf(Join({kIceOn, {kAltC}})));
  for (int i = 0; i < 16; ++i) {
    int row = i / 8 * 2 + 4, column = i % 8 * 3 + 4;
    SCOPED_TRACE(i);
    EXPECT_EQ(CharAt(row, column), 219);
    // Here the swatch number is itself the attribute, as bit 7 no longer makes a foreground blink.
    EXPECT_EQ(AttrAt(row, column), i);
  }
  EXPECT_EQ(CharAt(8, 4), 220) << "the box is 9 rows high";
}

TEST(ColourPicker, IceBackgroundGridHasEightPlainAndEightBrightSwatches) {
  RunEditorWith(ScriptOf(Join({kIceOn, {kAltC, kEnterKey}})));
  for (int i = 0; i < 16; ++i) {
    int row = i / 8 * 2 + 8, column = i % 8 * 3 + 23;
    SCOPED_TRACE(i);
    // A space shows nothing but its background, which is why the foreground bits are masked off
    // below.
    EXPECT_EQ(CharAt(row, column), ' ');
    // Bit 7 is what shows as a bright background in this mode.
    EXPECT_EQ(AttrAt(row, column) & 0xF0, (i & 7) * 16 + (i >= 8 ? 128 : 0));
  }
  EXPECT_EQ(CharAt(12, 39), 220) << "the box is 9 rows high";
}

TEST(ColourPicker, BackgroundGridWithoutIceIsOneRowOfEight) {
  RunEditorWith(ScriptOf({kAltC, kEnterKey}));
  // Without iCE colour bit 7 would mean blinking, so backgrounds end at 7 and bit 7 stays clear.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CharAt(8, i * 3 + 23), ' ');
    EXPECT_EQ(AttrAt(8, i * 3 + 23) & 0xF0, i * 16);
  }
  EXPECT_EQ(CharAt(10, 39), 220) << "the box is 7 rows high";
}

TEST(ColourPicker, MovingTheBracketsErasesThemFromTheSwatchLeft) {
  // Left goes from swatch 7 to 6 and Up wraps from there to 30, whose bracket is at row 10, column
  // 3 + 6 * 3 = 21.
  RunEditorWith(ScriptOf({kAltC, kLeftKey, kUpKey}));
  std::vector<std::pair<int, int>> want = {{10, 21}};
  EXPECT_EQ(ForegroundBrackets(), want);
  // The bracket cells of swatch 7 and then of swatch 6, both of which have been left.
  for (auto [row, column] : {std::pair{4, 24}, {4, 26}, {4, 21}, {4, 23}}) {
    EXPECT_EQ(CharAt(row, column), ' ');
    EXPECT_EQ(AttrAt(row, column), 7);
  }
}

TEST(ColourPicker, ClosingRepaintsTheCanvasUnderTheBoxes) {
  RunEditorWith(ScriptOf(
      Join({Times(kDownKey, 6), {Key("a"), Key("b"), Key("c"), kAltC, kEnterKey, kEnterKey}})));
  EXPECT_EQ(std::memcmp(platform::ScreenMemory(), testing::DocLine(0), 22 * testing::kLineBytes),
            0);
  // Shows that the rows compared hold the typed text and are not merely blank on both sides.
  EXPECT_EQ(CharAt(6, 1), 'b');
  EXPECT_EQ(CharAt(22, 1), 223) << "the status line is not part of the repaint";
}

}  // namespace
}  // namespace cellsmith
