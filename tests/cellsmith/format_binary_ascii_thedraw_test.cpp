/*
 * Tests the binary, plain-text and TheDraw formats: what a save writes byte for byte, how a load
 * treats files that are cut off, oversized or absent, and whether a save and a load give the same
 * canvas back. The tests share one document, so, the missing-file test aside, they blank the
 * canvas before drawing or loading; otherwise cells left from earlier work could pass for loaded
 * ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/ascii_format.h"
#include "cellsmith/formats/binary_format.h"
#include "cellsmith/formats/thedraw_format.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using testing::BlankCanvas;
using testing::CanvasLineText;
using testing::PutText;
using testing::ReadBytes;
using testing::SetCell;
using testing::TempDir;
using testing::WriteBytes;

std::vector<uint8_t> CanvasCopy() {
  return std::vector<uint8_t>(testing::Doc().canvas.bytes.data(),
                              testing::Doc().canvas.bytes.data() + testing::kCanvasBytes);
}

// Lines of characters 33-255 in colours with bit 7 clear; the formats keep
// exactly these.
void DrawRandomArt(int lines) {
  // The fixed seed gives the same art on a rerun. Widths run from 0 to 80, so a line may be empty
  // or full.
  std::mt19937 random(7);
  for (int line = 0; line < lines; ++line) {
    int width = int(random() % 81);
    for (int column = 0; column < width; ++column) {
      SetCell(column, line, uint8_t(33 + random() % 223), uint8_t(1 + random() % 127));
    }
  }
}

TEST(BinaryFormat, SavesWholeLinesUpToTheLastUsedOne) {
  TempDir dir;
  BlankCanvas();
  EXPECT_EQ(SaveBinary(testing::Doc(), dir.File("empty.bin")), 0);
  EXPECT_EQ(ReadBytes(dir.File("empty.bin")).size(), 0u);
  SetCell(3, 2, 'x', 0x1E);
  ASSERT_EQ(SaveBinary(testing::Doc(), dir.File("art.bin")), 0);
  std::string bytes = ReadBytes(dir.File("art.bin"));
  // Three lines, 0 to 2, of 80 cells with two bytes each: 3 * 160 = 480.
  ASSERT_EQ(bytes.size(), 480u);
  EXPECT_EQ(std::memcmp(bytes.data(), testing::Doc().canvas.bytes.data(), 480), 0);
}

TEST(BinaryFormat, LoadsWholeLinesAndIgnoresTheRest) {
  TempDir dir;
  std::string partial(500, '\0');
  for (size_t i = 0; i < partial.size(); i += 2) {
    partial[i] = char('a' + i / 160);  // lines a, b, c, then 20 bytes of d
    partial[i + 1] = 0x1F;
  }
  WriteBytes(dir.File("partial.bin"), partial);
  BlankCanvas();
  ASSERT_EQ(LoadBinary(testing::Doc(), dir.File("partial.bin")), 0);
  EXPECT_EQ(CanvasLineText(2), std::string(80, 'c'));
  EXPECT_EQ(CanvasLineText(3), std::string(80, '\0'));
  EXPECT_EQ(testing::DocCell(0, 3)[1], 7);

  WriteBytes(dir.File("huge.bin"), std::string(70000, 'Z'));
  BlankCanvas();
  ASSERT_EQ(LoadBinary(testing::Doc(), dir.File("huge.bin")), 0);
  EXPECT_EQ(CanvasLineText(399), std::string(80, 'Z'));

  // One byte short of a line: the load succeeds and places nothing.
  WriteBytes(dir.File("short.bin"), std::string(159, 'Z'));
  BlankCanvas();
  ASSERT_EQ(LoadBinary(testing::Doc(), dir.File("short.bin")), 0);
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), -1);
}

TEST(BinaryFormat, RoundTripKeepsEveryByte) {
  TempDir dir;
  BlankCanvas();
  DrawRandomArt(400);
  SetCell(0, 0, 1, 0x8F);  // control characters and bit 7 survive too
  std::vector<uint8_t> before = CanvasCopy();
  ASSERT_EQ(SaveBinary(testing::Doc(), dir.File("a.bin")), 0);
  // Without this the comparison would pass even if the load did nothing.
  BlankCanvas();
  ASSERT_EQ(LoadBinary(testing::Doc(), dir.File("a.bin")), 0);
  EXPECT_EQ(CanvasCopy(), before);
}

TEST(FormatReaders, ReportAMissingFile) {
  TempDir dir;
  EXPECT_EQ(LoadBinary(testing::Doc(), dir.File("none.bin")), ENOENT);
  EXPECT_EQ(LoadTheDraw(testing::Doc(), dir.File("none.td")), ENOENT);
}

TEST(AsciiFormat, WritesCharactersUpToTheLastUsedCell) {
  BlankCanvas();
  EXPECT_EQ(EncodeAscii(testing::Doc().canvas), "");
  PutText(0, 0, "A", 7);
  PutText(4, 0, "B", 7);
  SetCell(5, 2, ' ', 0x10);  // a space on blue is a used cell
  NormalizeCells(testing::Doc().canvas);
  EXPECT_EQ(EncodeAscii(testing::Doc().canvas), "A   B\r\n\r\n      \r\n");
}

TEST(TheDrawFormat, EmptyCanvasIsTheHeaderAlone) {
  BlankCanvas();
  std::string header = EncodeTheDraw(testing::Doc().canvas);
  ASSERT_EQ(header.size(), 369u);
  EXPECT_EQ(header.substr(1, 17), "TheDraw Save File");
  // Each known byte is checked and then zeroed in this copy, so the final comparison proves that
  // nothing else in the header is set.
  std::string others = header;
  others.replace(1, 17, 17, '\0');
  for (auto [offset, value] : {std::pair{0, 21}, {27, 1}, {29, 1}, {145, 7}, {162, 6}}) {
    EXPECT_EQ(others[size_t(offset)], value) << "offset " << offset;
    others[size_t(offset)] = 0;
  }
  EXPECT_EQ(others, std::string(369, '\0'));
}

std::string Stream() { return EncodeTheDraw(testing::Doc().canvas).substr(369); }

TEST(TheDrawFormat, WritesColourCodesOnlyWhereTheColourChanges) {
  BlankCanvas();
  // 30 is 0x1E: code 14 sets the foreground, code 16 + 1 the background, and 0x18 ends the line.
  SetCell(0, 0, 'X', 30);
  EXPECT_EQ(Stream(), "\x0E\x11X\x18");

  BlankCanvas();
  SetCell(0, 0, 'a', 0x07);
  SetCell(1, 0, 'b', 0x87);  // bit 7 only: no code
  SetCell(2, 0, 'c', 0x0C);  // foreground only
  SetCell(3, 0, 'd', 0x4C);  // background only
  SetCell(1, 2, 'e', 0x07);  // line 1 blank: column 0 still written
  // Each of the three lines begins with both colour codes, whatever the line before ended with.
  // The literals are split because a hex escape takes in all the hex digits after it: \x10 joined
  // to ab would be one number.
  std::string stream = std::string(
                           "\x07\x10"
                           "ab\x0C"
                           "c\x14"
                           "d\x18") +
                       "\x07\x10 \x18" + "\x07\x10 e\x18";
  EXPECT_EQ(Stream(), stream);
}

// The reader skips the header without looking at it.
const std::string kAnyHeader(369, '\0');

struct StreamCase {
  const char* name;
  std::string stream;
  std::string line0;  // characters expected at the start of line 0
  uint8_t attribute;  // attribute of the last of them
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class TheDrawStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(TheDrawStream, PlacesTheExpectedCells) {
  TempDir dir;
  WriteBytes(dir.File("a.td"), kAnyHeader + GetParam().stream);
  BlankCanvas();
  ASSERT_EQ(LoadTheDraw(testing::Doc(), dir.File("a.td")), 0);
  const std::string& want = GetParam().line0;
  // Takes in one cell more than expected, which must still hold character 0, so a reader that
  // places too many cells fails.
  EXPECT_EQ(CanvasLineText(0).substr(0, want.size() + 1), want + '\0');
  if (!want.empty()) {
    EXPECT_EQ(testing::DocCell(int(want.size()) - 1, 0)[1], GetParam().attribute);
  }
}

// Codes 25 and 26 are followed by a count one less than the cells placed: 4 gives five spaces, and
// 2 before A gives AAA. Code 27 sets bit 7, which the later foreground code 12 leaves alone,
// giving 0x8C. Code 0x17 is background 7, and with foreground 4 that makes 7 * 16 + 4 = 116. A
// stream that stops inside a 25 or 26 sequence still loads and keeps what came before.
INSTANTIATE_TEST_SUITE_P(
    Cases, TheDrawStream,
    ::testing::Values(StreamCase{"CodeTwentyFivePlacesSpaces", std::string("\x19\x04", 2), "     ",
                                 7},
                      StreamCase{"CodeTwentySixRepeats",
                                 std::string("\x1A\x02"
                                             "A"),
                                 "AAA", 7},
                      StreamCase{"BlinkStaysOn",
                                 std::string("\x1B"
                                             "A\x0C"
                                             "B"),
                                 "AB", 0x8C},
                      StreamCase{"BackgroundThenForeground",
                                 std::string("\x17\x04"
                                             "Z"),
                                 "Z", 116},
                      StreamCase{"CodesTwentyEightToThirtyOneAreIgnored",
                                 std::string("\x1C\x1D\x1E\x1F"
                                             "Q"),
                                 "Q", 7},
                      StreamCase{"EndsCleanlyAfterCodeTwentyFive", std::string("A\x19"), "A", 7},
                      StreamCase{"EndsCleanlyAfterCodeTwentySix", std::string("A\x1A\x05"), "A", 7},
                      StreamCase{"HeaderOnly", "", "", 0}),
    [](const ::testing::TestParamInfo<StreamCase>& c) { return c.param.name; });

TEST(TheDrawFormat, LongLinesRunOnAndCellsPastTheCanvasAreDropped) {
  TempDir dir;
  std::string stream(85, 'A');
  stream += '\x18';
  // The line code counts from where the line began, not from where its text ran on to, so each L
  // lands on the line of its own number; those from 400 up fall off the canvas.
  for (int line = 1; line < 450; ++line) stream += "L\x18";
  stream += "\x1A\xFFx\x1A\xFFx";  // long runs below the last line
  WriteBytes(dir.File("tall.td"), kAnyHeader + stream);
  BlankCanvas();
  ASSERT_EQ(LoadTheDraw(testing::Doc(), dir.File("tall.td")), 0);
  EXPECT_EQ(CanvasLineText(0), std::string(80, 'A'));
  // The five cells that ran on into line 1; its own "L" then lands on column 0.
  EXPECT_EQ(CanvasLineText(1).substr(0, 6), std::string("LAAAA") + '\0');
  EXPECT_EQ(CanvasLineText(399)[0], 'L');
}

TEST(TheDrawFormat, RoundTripKeepsNormalizedArt) {
  TempDir dir;
  BlankCanvas();
  DrawRandomArt(400);
  NormalizeCells(testing::Doc().canvas);
  std::vector<uint8_t> before = CanvasCopy();
  ASSERT_EQ(SaveTheDraw(testing::Doc(), dir.File("a.td")), 0);
  BlankCanvas();
  ASSERT_EQ(LoadTheDraw(testing::Doc(), dir.File("a.td")), 0);
  // Cells the load does not place stay character 0, whereas the copy was taken with spaces on the
  // used lines; normalizing again makes the two comparable.
  NormalizeCells(testing::Doc().canvas);
  EXPECT_EQ(CanvasCopy(), before);
}

}  // namespace
}  // namespace cellsmith
