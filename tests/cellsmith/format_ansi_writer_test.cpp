/*
 * Checks the exact bytes that EncodeAnsi makes of small drawings, and the rules for which cells
 * count as artwork. Each writer case blanks the document behind testing::Doc(), draws into it and
 * compares the whole stream, so an escape sequence too many fails as surely as one missing. The
 * extent and normalizing tests use the same document and blank it first too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/ansi_writer.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using testing::BlankCanvas;
using testing::PutText;
using testing::SetCell;

// Resets the colours and clears the screen; a canvas with nothing on it gets neither this nor the
// ending.
const std::string kStart = "\x1b[0m\x1b[2J";
const std::string kEnd = "\x1b[0m\r\n";

struct WriterCase {
  const char* name;
  std::function<void()> draw;
  std::string expected;
};

// GoogleTest finds this by its signature and prints the name of a failing case instead of the raw
// bytes of the struct.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class AnsiWriterBytes : public ::testing::TestWithParam<WriterCase> {};

TEST_P(AnsiWriterBytes, MatchesTheExpectedStream) {
  BlankCanvas();
  GetParam().draw();
  EXPECT_EQ(EncodeAnsi(testing::Doc().canvas), GetParam().expected);
}

const std::string kEighty(80, 'X');

INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiWriterBytes,
    ::testing::Values(WriterCase{"EmptyCanvasWritesNothing", [] {}, ""},
                      WriterCase{"BrightRedA", [] { SetCell(0, 0, 'A', 12); },
                                 "\x1b[0m\x1b[2J\x1b[1;31mA\x1b[0m\r\n"},
                      WriterCase{"NineBlanksBecomeCursorForward",
                                 [] { PutText(0, 0, "A         B", 7); },
                                 kStart + "A\x1b[9CB" + kEnd},
                      WriterCase{"FiveBlanksBecomeCursorForward",
                                 [] { PutText(0, 0, "A     B", 7); }, kStart + "A\x1b[5CB" + kEnd},
                      WriterCase{"FourBlanksStaySpaces", [] { PutText(0, 0, "A    B", 7); },
                                 kStart + "A    B" + kEnd},
                      WriterCase{"CharacterZeroEndsABlankRun",
                                 [] {
                                   // Six cells would be enough for a cursor move, which five
                                   // blanks already get, but character 0 does not count as a blank
                                   // there and comes out as a space.
                                   PutText(0, 0, "A", 7);
                                   SetCell(7, 0, 'B', 7);  // cells 1-6 are character 0
                                 },
                                 kStart + "A      B" + kEnd},
                      WriterCase{"BlanksOnBlueAreSpacesAfterTheBackground",
                                 [] { PutText(0, 0, "      ", 0x10); },
                                 kStart + "\x1b[44m      " + kEnd},
                      WriterCase{"FullLineIsFollowedByCursorUp",
                                 [] {
                                   PutText(0, 0, kEighty, 7);
                                   PutText(0, 1, "Y", 7);
                                 },
                                 kStart + kEighty + "\r\n\x1b[AY" + kEnd},
                      WriterCase{"FullLastLineHasNoCursorUp", [] { PutText(0, 0, kEighty, 7); },
                                 kStart + kEighty + kEnd},
                      WriterCase{"EmptyLineAfterAFullLine",
                                 [] {
                                   PutText(0, 0, kEighty, 7);
                                   PutText(0, 2, "Y", 7);
                                 },
                                 kStart + kEighty + "\r\n\x1b[A\r\nY" + kEnd},
                      WriterCase{"LineOnBlueEndsWithBlackBackground",
                                 [] {
                                   // Attribute 0x17 is light grey on blue. Black returns before
                                   // the line break, so B, with attribute 7, needs no code of its
                                   // own.
                                   SetCell(0, 0, 'A', 0x17);
                                   SetCell(0, 1, 'B', 7);
                                 },
                                 kStart + "\x1b[44mA\x1b[40m\r\nB" + kEnd},
                      WriterCase{"LastLineOnBlueEndsWithResetOnly",
                                 [] { SetCell(0, 0, 'A', 0x17); }, kStart + "\x1b[44mA" + kEnd},
                      WriterCase{"BoldOffResendsForegroundAndBackground",
                                 [] {
                                   // 0x1C is bright red on blue, 0x14 plain red on blue. Bold goes
                                   // off through code 0, which drops both colours too, so 31 and
                                   // 44 must follow it.
                                   SetCell(0, 0, 'A', 0x1C);
                                   SetCell(1, 0, 'B', 0x14);
                                 },
                                 kStart + "\x1b[1;31;44mA\x1b[0;31;44mB" + kEnd},
                      WriterCase{"BoldOffToLightGreyOnBlackIsResetAlone",
                                 [] {
                                   // Code 0 alone already gives light grey on black, the colours
                                   // of attribute 7.
                                   SetCell(0, 0, 'A', 15);
                                   SetCell(1, 0, 'B', 7);
                                 },
                                 kStart + "\x1b[1mA\x1b[0mB" + kEnd},
                      WriterCase{"FullBlockSuppressesTheBackgroundChange",
                                 [] {
                                   // Character 219 covers its cell with the foreground, so blue is
                                   // held back until the space, where it shows.
                                   SetCell(0, 0, 219, 0x14);
                                   SetCell(1, 0, ' ', 0x14);
                                 },
                                 kStart + "\x1b[31m\xDB\x1b[44m " + kEnd},
                      WriterCase{"SpacesWriteNeitherForegroundNorBold",
                                 [] {
                                   // A space shows its background alone: 44 comes first, and bold
                                   // yellow waits for the A.
                                   SetCell(0, 0, ' ', 0x1E);
                                   SetCell(1, 0, 'A', 0x1E);
                                 },
                                 kStart + "\x1b[44m \x1b[1;33mA" + kEnd},
                      WriterCase{"BlinkBitIsNotWritten", [] { SetCell(0, 0, 'A', 0x8C); },
                                 kStart + "\x1b[1;31mA" + kEnd},
                      WriterCase{"EmptyLineInsideTheArt",
                                 [] {
                                   SetCell(0, 0, 'A', 7);
                                   SetCell(0, 2, 'B', 7);
                                 },
                                 kStart + "A\r\n\r\nB" + kEnd}),
    [](const ::testing::TestParamInfo<WriterCase>& c) { return c.param.name; });

TEST(ArtworkExtent, UsedCellsDependOnCharacterAndBackgroundOnly) {
  BlankCanvas();
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), -1);
  SetCell(79, 3, ' ', 0x10);  // a space on blue
  EXPECT_EQ(LastUsedColumn(testing::Doc().canvas, 3), 79);
  SetCell(10, 4, ' ', 0x0C);  // a red space on black
  SetCell(11, 4, 0, 0x8F);    // blink and bright do not count
  EXPECT_EQ(LastUsedColumn(testing::Doc().canvas, 4), -1);
  SetCell(5, 4, 0, 0x20);  // character 0 on green
  EXPECT_EQ(LastUsedColumn(testing::Doc().canvas, 4), 5);
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), 4);
}

TEST(ArtworkExtent, NormalizeCellsCleansOnlyTheUsedLines) {
  BlankCanvas();
  // Black on black is invisible: the Q becomes a space and its attribute 7.
  SetCell(0, 0, 'Q', 0);     // black on black
  SetCell(1, 0, 0, 0x1F);    // character 0 on blue
  SetCell(0, 1, 'A', 0x0C);  // untouched
  NormalizeCells(testing::Doc().canvas);
  EXPECT_EQ(testing::CanvasLineText(0), std::string(80, ' '));
  EXPECT_EQ(testing::DocCell(0, 0)[1], 7);
  EXPECT_EQ(testing::DocCell(1, 0)[1], 0x1F);
  EXPECT_EQ(testing::CanvasLineText(1), "A" + std::string(79, ' '));
  EXPECT_EQ(testing::CanvasLineText(2), std::string(80, '\0'));
}

}  // namespace
}  // namespace cellsmith
