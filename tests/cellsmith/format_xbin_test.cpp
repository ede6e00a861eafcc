/*
 * Checks XBin decoding and encoding on bytes built in memory, then loading and the editor's screen
 * on files in a temporary directory. Header and Join put a file together in the order the decoder
 * reads it: eleven header bytes, then palette, font and cells as the flags announce them. Decoding
 * fills a Document with canvas, palette and font, while ReadExtras carries the iCE colour setting
 * and a notice for the user. The writer tests compare one small piece byte for byte, which pins
 * the layout, and decode the larger ones again, which shows that both directions agree.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/load_file.h"
#include "cellsmith/formats/xbin_format.h"
#include "platform/text/backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using Bytes = std::vector<uint8_t>;

// Columns and lines are two bytes each, low byte first, so 1000 (0x03E8) becomes E8 03. The values
// go in unchecked, which lets the tests build headers the decoder must refuse, such as width 0 or
// a font height of 33.
Bytes Header(int columns, int lines, int fontHeight, uint8_t flags) {
  return {'X',
          'B',
          'I',
          'N',
          0x1A,
          uint8_t(columns),
          uint8_t(columns >> 8),
          uint8_t(lines),
          uint8_t(lines >> 8),
          uint8_t(fontHeight),
          flags};
}

// Taking the first part by value lets calls nest: each result becomes the start of the next,
// larger piece, and the caller's own bytes stay as they were.
Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The cells of a line as "character attribute" pairs, for a readable failure.
std::string Cells(const Canvas& canvas, int line) {
  std::string out;
  for (int column = 0; column < canvas.columns; ++column) {
    const uint8_t* cell = CanvasCell(canvas, column, line);
    // A blank cell has character 0, so the text can hold a NUL byte. Expected strings with blanks
    // therefore add '\0' as a character, since a plain literal would end there.
    out += char(cell[0]);
    out += std::to_string(cell[1]) + " ";
  }
  return out;
}

TEST(XBinReader, UncompressedCellsFillACanvasOfTheHeadersSize) {
  Document document;
  ReadExtras extras;
  Bytes file = Join(Header(3, 2, 16, 0), {'a', 0x1F, 'b', 0x2E, 'c', 0x07,  //
                                          'd', 0x70, 'e', 0x8C, 'f', 0x01});
  ASSERT_EQ(DecodeXBin(file, document, extras), 0);
  EXPECT_EQ(document.canvas.columns, 3);
  EXPECT_EQ(document.canvas.lines, 2);
  // Cells prints attributes in decimal: 0x1F reads as 31 and 0x2E as 46.
  EXPECT_EQ(Cells(document.canvas, 0), "a31 b46 c7 ");
  EXPECT_EQ(Cells(document.canvas, 1), "d112 e140 f1 ");
  EXPECT_TRUE(document.font.empty());
  EXPECT_TRUE(document.palette.empty());
  EXPECT_FALSE(extras.iceColour);
  EXPECT_TRUE(extras.notice.empty());
}

TEST(XBinReader, CompressedRunsOfEveryKind) {
  Document document;
  ReadExtras extras;
  // The top two bits of a run byte choose its kind and the low six hold the length less one: 0x42
  // is kind 01 with 2 + 1 = 3 cells. The four runs make 2 + 3 + 2 + 3 = 10 cells, just the 5 x 2
  // canvas.
  Bytes runs = {
      0x01, 'a', 1,   'b', 2,  // plain, 2 cells
      0x42, 'c', 3,   4,   5,  // same character, 3 attributes
      0x81, 6,   'd', 'e',     // same attribute, 2 characters
      0xC2, 'f', 7,            // same cell 3 times
  };
  ASSERT_EQ(DecodeXBin(Join(Header(5, 2, 16, kXBinCompressedFlag), runs), document, extras), 0);
  EXPECT_EQ(Cells(document.canvas, 0), "a1 b2 c3 c4 c5 ");
  EXPECT_EQ(Cells(document.canvas, 1), "d6 e6 f7 f7 f7 ");
}

TEST(XBinReader, PaletteFontAndNonBlinkTravelWithTheDocument) {
  // 1 and 32 are the ends of the accepted heights; DamagedAndCutFiles has 33 refused.
  for (int height : {1, 8, 16, 32}) {
    Document document;
    ReadExtras extras;
    Bytes palette(48);
    for (int i = 0; i < 48; ++i) palette[size_t(i)] = uint8_t(i);
    Bytes font(size_t(height) * 256);
    for (size_t i = 0; i < font.size(); ++i) font[i] = uint8_t(i * 7);
    uint8_t flags = kXBinPaletteFlag | kXBinFontFlag | kXBinNonBlinkFlag;
    // The cell follows the font directly, so it reads as z159 only if the decoder steps over
    // exactly 48 palette bytes and height x 256 font bytes.
    Bytes file = Join(Join(Join(Header(1, 1, height, flags), palette), font), {'z', 0x9F});
    ASSERT_EQ(DecodeXBin(file, document, extras), 0) << height;
    EXPECT_EQ(document.palette, palette);
    EXPECT_EQ(document.fontHeight, height);
    EXPECT_EQ(document.font, font);
    EXPECT_TRUE(extras.iceColour);
    EXPECT_EQ(Cells(document.canvas, 0), "z159 ");
  }
}

TEST(XBinReader, A512CharacterFontKeepsItsFirstHalfAndSaysSo) {
  Document document;
  ReadExtras extras;
  Bytes font(8 * 512);
  // The halves differ so that the kept one can be told apart. The second must still be skipped: a
  // decoder that went on after 2,048 bytes would take two 0xEE bytes for the cell instead of 'q'
  // and 7.
  for (size_t i = 0; i < font.size(); ++i) font[i] = i < 8 * 256 ? 0x11 : 0xEE;
  Bytes file = Join(Join(Header(1, 1, 8, kXBinFontFlag | kXBinWideFontFlag), font), {'q', 7});
  ASSERT_EQ(DecodeXBin(file, document, extras), 0);
  EXPECT_EQ(document.font, Bytes(8 * 256, 0x11));
  EXPECT_EQ(Cells(document.canvas, 0), "q7 ");
  EXPECT_NE(extras.notice.find("512"), std::string::npos) << extras.notice;
}

TEST(XBinReader, DamagedAndCutFiles) {
  struct Case {
    const char* what;
    Bytes file;
    int error;
    std::string line0;
  };
  // A header, palette or font that is damaged or cut refuses the file, but cut cells do not: what
  // was read whole stays and the rest is blank, character 0 in attribute 7. In "cells cut in a
  // cell" the 'b' has no attribute and is dropped. A run longer than the canvas stops at the last
  // cell, as 0xFF asks for 64 cells where there are 2.
  const Case cases[] = {
      {"not XBin", Join({'X', 'B', 'I', 'M', 0x1A}, Bytes(6, 1)), EBADMSG, ""},
      {"header cut", {'X', 'B', 'I', 'N', 0x1A, 2, 0}, EBADMSG, ""},
      {"width 0", Header(0, 1, 16, 0), EBADMSG, ""},
      {"height 0", Header(1, 0, 16, 0), EBADMSG, ""},
      {"font taller than 32", Join(Header(1, 1, 33, kXBinFontFlag), Bytes(33 * 256)), EBADMSG, ""},
      {"palette cut", Join(Header(1, 1, 16, kXBinPaletteFlag), Bytes(47)), EBADMSG, ""},
      {"font cut", Join(Header(1, 1, 8, kXBinFontFlag), Bytes(8 * 256 - 1)), EBADMSG, ""},
      {"cells cut in a cell", Join(Header(3, 1, 16, 0), {'a', 1, 'b'}), 0,
       std::string("a1 ") + '\0' + "7 " + '\0' + "7 "},
      {"run cut", Join(Header(3, 1, 16, kXBinCompressedFlag), {0x42, 'c', 3}), 0,
       std::string("c3 ") + '\0' + "7 " + '\0' + "7 "},
      {"run past the last cell", Join(Header(2, 1, 16, kXBinCompressedFlag), {0xFF, 'r', 2}), 0,
       "r2 r2 "},
  };
  for (const Case& c : cases) {
    Document document;
    ReadExtras extras;
    EXPECT_EQ(DecodeXBin(c.file, document, extras), c.error) << c.what;
    if (c.error == 0) {
      EXPECT_EQ(Cells(document.canvas, 0), c.line0) << c.what;
    }
  }
}

// A header may promise the largest canvas over a few bytes of cells: the
// canvas holds the lines the cells reach, and the load then gives the room
// to draw below the art that every load gives.
TEST(XBinReader, TheCanvasHoldsTheLinesTheCellsReach) {
  // A run may go on over line ends: 64 cells at 20 a line fill three lines and 4 cells of a
  // fourth, hence 4. A file without cells still gets one line. 0xCE is a run of 14 + 1 = 15 cells,
  // all of 3 x 5.
  const struct {
    const char* what;
    Bytes file;
    int lines;
  } cases[] = {
      {"two cells of 1,000 x 10,000", Join(Header(1000, 10000, 16, 0), {'a', 7, 'b', 7}), 1},
      {"a run of 64 cells, 20 wide",
       Join(Header(20, 60000, 16, kXBinCompressedFlag), {0xFF, 'r', 2}), 4},
      {"no cells at all", Header(80, 400, 16, 0), 1},
      {"every cell of 3 x 5", Join(Header(3, 5, 16, kXBinCompressedFlag), {0xCE, 's', 3}), 5},
  };
  for (const auto& c : cases) {
    Document document;
    ReadExtras extras;
    ASSERT_EQ(DecodeXBin(c.file, document, extras), 0) << c.what;
    EXPECT_EQ(document.canvas.lines, c.lines) << c.what;
    EXPECT_EQ(document.canvas.bytes.size(),
              size_t(document.canvas.lines) * size_t(document.canvas.LineBytes()))
        << c.what;
  }
  testing::TempDir dir;
  // The header says 1,000 columns (E8 03) and 10,000 lines (10 27) with a single cell after it.
  // The length 13 is given because the flags byte is zero and would end the string early.
  testing::WriteBytes(dir.File("big.xb"), std::string("XBIN\x1a\xe8\x03\x10\x27\x10\x00z\x1f", 13));
  Document document;
  ReadExtras extras;
  ASSERT_EQ(LoadXBin(document, dir.File("big.xb"), extras), 0);
  EXPECT_EQ(document.canvas.columns, 1000);
  EXPECT_EQ(document.canvas.lines, 400);
  EXPECT_EQ(CanvasCell(document.canvas, 0, 0)[0], 'z');
}

TEST(XBinReader, ArtBeyondTheCanvasLimitsIsCut) {
  Document document;
  ReadExtras extras;
  // 1,001 columns of the same cell in runs of 64, one line.
  Bytes runs;
  // 1,001 is 15 runs of 64 and a last one of 41, whose run byte is 0xC0 | 40 = 0xE8.
  for (int left = 1001; left > 0; left -= 64) {
    runs.push_back(uint8_t(0xC0 | (std::min(left, 64) - 1)));
    runs.push_back('w');
    runs.push_back(0x1E);
  }
  ASSERT_EQ(DecodeXBin(Join(Header(1001, 1, 16, kXBinCompressedFlag), runs), document, extras), 0);
  EXPECT_EQ(document.canvas.columns, 1000);
  EXPECT_EQ(CanvasCell(document.canvas, 999, 0)[0], 'w');
}

TEST(XBinWriter, HeaderAndPlainCellsOfASmallPiece) {
  Document document;
  document.canvas = BlankCanvas(2, 3);
  uint8_t* a = CanvasCell(document.canvas, 0, 0);
  a[0] = 'h';
  a[1] = 0x1F;
  uint8_t* b = CanvasCell(document.canvas, 1, 1);
  b[0] = 'i';
  b[1] = 0x4E;
  // Two lines used of three; four different cells do not compress.
  std::string expected("XBIN\x1a\x02\x00\x02\x00\x10\x00", 11);
  // The two untouched cells between 'h' and 'i' are written as 00 07. Both strings need explicit
  // lengths because of their zero bytes.
  expected += std::string("h\x1f\x00\x07\x00\x07i\x4e", 8);
  EXPECT_EQ(EncodeXBin(document), expected);
}

TEST(XBinWriter, RoundTripsCompressedAndNotWithAndWithoutFontAndPalette) {
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(11);
  for (int columns : {1, 80, 81, 160, 1000}) {
    for (bool noisy : {false, true}) {
      for (bool extrasOn : {false, true}) {
        Document document;
        document.canvas = BlankCanvas(columns, 30);
        for (int line = 0; line < 30; ++line) {
          for (int column = 0; column < columns; ++column) {
            uint8_t* cell = CanvasCell(document.canvas, column, line);
            // The quiet art repeats one shade along a line and changes attribute every 40 columns,
            // so 80 columns fit in two runs of 3 bytes instead of 160 bytes. The noisy art has few
            // repeats to gain from.
            cell[0] = noisy ? uint8_t(random()) : uint8_t(176 + line % 3);
            cell[1] = noisy ? uint8_t(random()) : uint8_t(0x1E + (column / 40) % 2);
          }
        }
        if (extrasOn) {
          document.palette.assign(48, 0);
          for (int i = 0; i < 48; ++i) document.palette[size_t(i)] = uint8_t(63 - i);
          document.fontHeight = 14;
          document.font.assign(14 * 256, 0x5A);
          document.iceColor = 1;
        }
        std::string file = EncodeXBin(document);
        // Byte 10 is the last of the header, the flags. Compression is expected only where it
        // makes the cells shorter.
        uint8_t flags = uint8_t(file[10]);
        // A line of one cell takes a run byte more than its cell.
        EXPECT_EQ((flags & kXBinCompressedFlag) != 0, !noisy && columns > 1) << columns;
        Document back;
        ReadExtras extras;
        ASSERT_EQ(DecodeXBin(Bytes(file.begin(), file.end()), back, extras), 0);
        EXPECT_EQ(back.canvas, document.canvas) << columns << " noisy " << noisy;
        EXPECT_EQ(back.palette, document.palette);
        EXPECT_EQ(back.font, document.font);
        EXPECT_EQ(back.fontHeight, document.fontHeight);
        EXPECT_EQ(extras.iceColour, extrasOn);
      }
    }
  }
}

TEST(XBinWriter, TenThousandLinesRoundTrip) {
  Document document;
  document.canvas = BlankCanvas(160, 10000);
  for (int line = 0; line < 10000; ++line) {
    uint8_t* cell = CanvasCell(document.canvas, line % 160, line);
    cell[0] = uint8_t('A' + line % 26);
    cell[1] = uint8_t(line % 255 + 1);
  }
  std::string file = EncodeXBin(document);
  // The casts keep a byte of 0x80 or more from turning negative where char is signed. Here 0x10 |
  // 0x27 << 8 gives 10,000.
  EXPECT_EQ(uint8_t(file[7]) | uint8_t(file[8]) << 8, 10000);
  Document back;
  ReadExtras extras;
  ASSERT_EQ(DecodeXBin(Bytes(file.begin(), file.end()), back, extras), 0);
  EXPECT_EQ(back.canvas, document.canvas);
}

TEST(XBinLoad, TheFilesOwnMagicWinsOverItsExtension) {
  testing::TempDir dir;
  Bytes file = Join(Header(2, 1, 16, 0), {'o', 0x2F, 'k', 0x2F});
  testing::WriteBytes(dir.File("piece.ans"), std::string(file.begin(), file.end()));
  Document document;
  // The name says ANSI, so a canvas 2 columns wide shows that the content chose the reader; an
  // ANSI file without a record would be 80 wide.
  EditSession session{};
  ASSERT_EQ(LoadFile(document, session, dir.path().string() + "/", "piece.ans"), 0);
  EXPECT_EQ(document.canvas.columns, 2);
  EXPECT_EQ(document.canvas.lines, 400);  // room to draw below the one line
  EXPECT_EQ(Cells(document.canvas, 0), "o47 k47 ");
}

}  // namespace
}  // namespace cellsmith

namespace cellsmith {
namespace {

// The editor shows an XBin's font and palette on its text screen (which a
// window draws with), and the VGA's again for a file without them.
TEST(XBinInTheEditor, TheFilesFontAndPaletteGoToTheScreen) {
  testing::TempDir dir;
  Bytes palette(48, 0);
  // Three bytes make a colour, so byte 5 is the last part of colour 1, set to the highest value,
  // 63.
  palette[5] = 63;
  Bytes font(8 * 256, 0x18);
  Bytes file =
      Join(Join(Join(Header(1, 1, 8, kXBinPaletteFlag | kXBinFontFlag), palette), font), {'x', 7});
  testing::WriteBytes(dir.File("art.xb"), std::string(file.begin(), file.end()));
  testing::WriteBytes(dir.File("plain.ans"), "plain");
  testing::RunEditorWith(testing::Script{}, {}, dir.File("art.xb"));
  platform::Frame frame = platform::CurrentFrame();
  EXPECT_EQ(frame.fontHeight, 8);
  ASSERT_NE(frame.font, nullptr);
  EXPECT_EQ(frame.font[100], 0x18);
  ASSERT_NE(frame.palette, nullptr);
  EXPECT_EQ(frame.palette[5], 63);
  // This second run needs the first before it: the screen still holds the XBin's font and palette,
  // and opening a file without them must take both away.
  testing::RunEditorWith(testing::Script{}, {}, dir.File("plain.ans"));
  frame = platform::CurrentFrame();
  EXPECT_EQ(frame.font, nullptr);
  EXPECT_EQ(frame.palette, nullptr);
}

}  // namespace
}  // namespace cellsmith
