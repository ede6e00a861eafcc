#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/load_file.h"
#include "cellsmith/formats/palette_font_formats.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Writes each cell as its character, its attribute in decimal and a blank, so an a in 0x1E reads
// "a30 ". The expected texts below are in this form.
std::string Cells(const Canvas& canvas, int line, int count) {
  std::string out;
  for (int column = 0; column < count; ++column) {
    const uint8_t* cell = CanvasCell(canvas, column, line);
    out += char(cell[0]);
    out += std::to_string(cell[1]) + " ";
  }
  return out;
}

// 64 palette entries, entry i = (i, 63 - i, i / 2); a font whose glyph g is
// g in every row.
Bytes AdfHead() {
  // The head is 1 + 64 * 3 + 256 * 16 = 4289 bytes: a leading byte, the palette and the font. The
  // cells follow directly.
  Bytes head = {1};
  for (int i = 0; i < 64; ++i)
    head.insert(head.end(), {uint8_t(i), uint8_t(63 - i), uint8_t(i / 2)});
  for (int g = 0; g < 256; ++g) head.insert(head.end(), 16, uint8_t(g));
  return head;
}

Bytes Line(const std::string& text, uint8_t attribute, int columns = 80) {
  Bytes line;
  for (int i = 0; i < columns; ++i) {
    // Text shorter than the line is filled up with spaces in the same attribute, so 80 columns
    // give 160 bytes.
    line.push_back(i < int(text.size()) ? uint8_t(text[size_t(i)]) : ' ');
    line.push_back(attribute);
  }
  return line;
}

TEST(AdfReader, PaletteFromTheTextColourEntriesFontAndCells) {
  Document document;
  Bytes file = Join(Join(AdfHead(), Line("ab", 0x1E)), Line("c", 0x4F));
  file.insert(file.end(), {'x', 7, 'y'});  // a partial line is no art
  ASSERT_EQ(DecodeAdf(file, document), 0);
  EXPECT_EQ(document.canvas.columns, 80);
  EXPECT_EQ(document.canvas.lines, 2);
  EXPECT_EQ(Cells(document.canvas, 0, 3), "a30 b30  30 ");
  EXPECT_EQ(Cells(document.canvas, 1, 2), "c79  79 ");
  // Of the 64 entries in the file, 16 are kept at three bytes each. Colour 6 thus starts at byte
  // 18 and colour 8 at byte 24.
  ASSERT_EQ(document.palette.size(), 48u);
  // Colour 6 is entry 20, colour 8 entry 56.
  EXPECT_EQ(Bytes(document.palette.begin() + 18, document.palette.begin() + 21),
            (Bytes{20, 43, 10}));
  EXPECT_EQ(Bytes(document.palette.begin() + 24, document.palette.begin() + 27),
            (Bytes{56, 7, 28}));
  EXPECT_EQ(document.fontHeight, 16);
  // Glyph 65, row 5: every row of a glyph holds the glyph's own number.
  EXPECT_EQ(document.font[size_t('A') * 16 + 5], 'A');
  // One byte less than palette and font need is an error, unlike the partial line of cells above.
  Bytes cut = AdfHead();
  cut.pop_back();
  EXPECT_EQ(DecodeAdf(cut, document), EBADMSG);
}

// A file of the fixed parts alone, or with less than a line of cells after
// them, is a blank canvas of one line: there is no cell to copy.
TEST(AdfReader, NoWholeLineOfCellsIsOneBlankLine) {
  for (size_t extra : {size_t(0), size_t(1), size_t(159), size_t(160)}) {
    Document document;
    Bytes file = Join(AdfHead(), Bytes(extra, 'q'));
    ASSERT_EQ(DecodeAdf(file, document), 0) << extra;
    EXPECT_EQ(document.canvas.columns, 80) << extra;
    EXPECT_EQ(document.canvas.lines, 1) << extra;
    EXPECT_EQ(CanvasCell(document.canvas, 0, 0)[0], extra == 160 ? 'q' : 0) << extra;
    EXPECT_EQ(document.fontHeight, 16) << extra;
  }
}

// Font and palette stand at the end of the file, 4096 + 48 = 4144 bytes, after cells of varying
// length.
Bytes IdfTail() {
  Bytes tail(4096, 0x3C);
  for (int i = 0; i < 48; ++i) tail.push_back(uint8_t(i + 10));
  return tail;
}

TEST(IdfReader, PairsRunsWidthFontAndPalette) {
  Document document;
  Bytes header = {4, '1', '.', '4', 0, 0, 0, 0, 3, 0, 1, 0};    // x2 = 3: 4 wide
  Bytes cells = {'a', 0x1F, 1, 0, 5, 0, 'r', 0x2E, 'z', 0x07};  // a, r x5, z
  ASSERT_EQ(DecodeIdf(Join(Join(header, cells), IdfTail()), document), 0);
  EXPECT_EQ(document.canvas.columns, 4);
  EXPECT_EQ(document.canvas.lines, 2);
  EXPECT_EQ(Cells(document.canvas, 0, 4), "a31 r46 r46 r46 ");
  EXPECT_EQ(Cells(document.canvas, 1, 4), std::string("r46 r46 z7 ") + '\0' + "7 ");
  EXPECT_EQ(document.palette[0], 10);
  EXPECT_EQ(document.palette[47], 57);
  EXPECT_EQ(document.font[100], 0x3C);
}

TEST(IdfReader, DamagedFiles) {
  Bytes header = {4, '1', '.', '4', 0, 0, 0, 0, 0xFF, 0xFF, 0, 0};  // x2 = 65,535
  Document document;
  // A run cut before its pair, and a width beyond the canvas's.
  ASSERT_EQ(DecodeIdf(Join(Join(header, {'q', 1, 1, 0, 9, 0}), IdfTail()), document), 0);
  EXPECT_EQ(document.canvas.columns, 1000);
  EXPECT_EQ(Cells(document.canvas, 0, 1), "q1 ");
  // A run longer than the canvas stops at its end.
  Bytes huge = {4, '1', '.', '4', 0, 0, 0, 0, 0, 0, 0, 0};  // 1 wide
  Bytes runs;
  for (int i = 0; i < 200; ++i) runs.insert(runs.end(), {1, 0, 0xFF, 0xFF, 'h', 7});
  ASSERT_EQ(DecodeIdf(Join(Join(huge, runs), IdfTail()), document), 0);
  EXPECT_EQ(document.canvas.lines, 10000);
  EXPECT_EQ(DecodeIdf(Join(header, Bytes(4143)), document), EBADMSG);
  // No cells at all, or half a pair: one blank line.
  for (const Bytes& cells : {Bytes{}, Bytes{'x'}}) {
    ASSERT_EQ(DecodeIdf(Join(Join(huge, cells), IdfTail()), document), 0);
    EXPECT_EQ(document.canvas.lines, 1);
    EXPECT_EQ(CanvasCell(document.canvas, 0, 0)[0], 0);
  }
}

// High byte first, the order in which TND stores its positions and colours.
Bytes Be(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

TEST(TndReader, PositionsAndColoursIntoAPaletteOfTheFilesOwn) {
  Document document;
  ReadExtras extras;
  Bytes file = {24, 'T', 'U', 'N', 'D', 'R', 'A', '2', '4'};
  file = Join(file, {'h', 'i'});                                            // grey on black
  // Command 1 takes the line first and then the column. Commands 2 and 6 below put the character
  // before its colours.
  file = Join(Join(Join(file, {1}), Be(2)), Be(78));                        // to line 2, column 78
  file = Join(Join(file, {2, 'X'}), Be(0x00FF8000));                        // orange X
  file = Join(Join(Join(file, {6, 'Y'}), Be(0x00102030)), Be(0x00FF8000));  // Y on orange
  file = Join(file, {'w'});                                                 // wraps to line 3
  ASSERT_EQ(DecodeTnd(file, document, extras), 0);
  EXPECT_TRUE(extras.iceColour);
  EXPECT_EQ(document.canvas.columns, 80);
  EXPECT_EQ(document.canvas.lines, 4);
  EXPECT_EQ(Cells(document.canvas, 0, 2), "h7 i7 ");
  // The colours in order of use: orange 0, 0x102030 1; backgrounds take
  // all 16 through bit 7.
  EXPECT_EQ(CanvasCell(document.canvas, 78, 2)[0], 'X');
  EXPECT_EQ(CanvasCell(document.canvas, 78, 2)[1], 0x00);
  // Y has its foreground at palette index 1 and its orange background at index 0, which gives
  // 0x01. The w that follows has no command and keeps both colours.
  EXPECT_EQ(CanvasCell(document.canvas, 79, 2)[1], 0x01);
  EXPECT_EQ(Cells(document.canvas, 3, 1), "w1 ");
  ASSERT_EQ(document.palette.size(), 48u);
  // Eight-bit colour parts are divided by 4 to fit the 0 to 63 range: 0xFF8000 becomes 63, 32, 0
  // and 0x102030 becomes 4, 8, 12.
  EXPECT_EQ(Bytes(document.palette.begin(), document.palette.begin() + 6),
            (Bytes{63, 32, 0, 4, 8, 12}));
}

TEST(TndReader, CutCommandsEndTheArtAndTheMagicIsChecked) {
  Document document;
  ReadExtras extras;
  // The position command needs eight bytes and gets two. The art before it is kept and the result
  // is still 0.
  Bytes file = {24, 'T', 'U', 'N', 'D', 'R', 'A', '2', '4', 'a', 1, 0, 0};
  ASSERT_EQ(DecodeTnd(file, document, extras), 0);
  EXPECT_EQ(document.canvas.lines, 1);
  EXPECT_EQ(Cells(document.canvas, 0, 1), "a7 ");
  EXPECT_EQ(DecodeTnd({24, 'T', 'U', 'N'}, document, extras), EBADMSG);
}

// The canvas is as large as the rows the file writes, in the memory it
// holds too: a few bytes of file never cost a canvas of 10,000 lines.
TEST(TndReader, TheCanvasHoldsOnlyTheRowsWritten) {
  const struct {
    uint32_t row;
    int lines;
  } cases[] = {{0, 1}, {1, 2}, {500, 501}, {9999, 10000}, {20000, 1}};
  for (const auto& c : cases) {
    Document document;
    ReadExtras extras;
    Bytes file = {24, 'T', 'U', 'N', 'D', 'R', 'A', '2', '4'};
    file = Join(Join(Join(file, {1}), Be(c.row)), Be(3));
    file = Join(file, {'o', 'k'});
    ASSERT_EQ(DecodeTnd(file, document, extras), 0) << c.row;
    EXPECT_EQ(document.canvas.lines, c.lines) << c.row;
    EXPECT_LE(document.canvas.bytes.capacity(), size_t(c.lines) * 160 * 2) << c.row;
    if (c.lines > 1) {
      EXPECT_EQ(CanvasCell(document.canvas, 4, int(c.row))[0], 'k') << c.row;
    }
  }
}

TEST(PaletteFontLoad, TheMagicPicksTheReaderWhateverTheExtension) {
  testing::TempDir dir;
  // The last column is 1, so the art is two wide. The file is saved as art.ans on purpose: its
  // first bytes must win over the name.
  Bytes header = {4, '1', '.', '4', 0, 0, 0, 0, 1, 0, 0, 0};
  Bytes idf = Join(Join(header, {'o', 0x1F, 'k', 0x1F}), IdfTail());
  testing::WriteBytes(dir.File("art.ans"), std::string(idf.begin(), idf.end()));
  Document document;
  EditSession session{};
  ASSERT_EQ(LoadFile(document, session, dir.path().string() + "/", "art.ans"), 0);
  EXPECT_EQ(document.canvas.columns, 2);
  EXPECT_EQ(Cells(document.canvas, 0, 2), "o31 k31 ");
  EXPECT_EQ(document.palette.size(), 48u);
}

}  // namespace
}  // namespace cellsmith
