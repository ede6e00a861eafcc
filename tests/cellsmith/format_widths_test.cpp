// Art of any width and height through every writer and reader: the width
// comes from the file's SAUCE record (or stays 80 without one), the height
// follows the content, and today's 80-column files stay byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/document.h"
#include "cellsmith/edit/load_file.h"
#include "cellsmith/formats/ansi_writer.h"
#include "cellsmith/formats/binary_format.h"
#include "cellsmith/formats/file_format.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using testing::ReadBytes;
using testing::RunEditorWith;
using testing::Script;
using testing::TempDir;
using testing::WriteBytes;

// The 128 bytes of a SAUCE record with the given types and width, laid out
// by hand: id and version, title, author, group, date, file size, data and
// file type, four tinfos, comment count, flags, font name.
std::string Record(uint8_t dataType, uint8_t fileType, uint16_t tinfo1) {
  std::string r = "SAUCE00";
  r += std::string(35 + 20 + 20, ' ');
  r += "20261225";
  r += std::string(4, '\0');
  r += char(dataType);
  r += char(fileType);
  r += char(tinfo1 & 0xFF);
  r += char(tinfo1 >> 8);
  r += std::string(6 + 1 + 1 + 22, '\0');
  return r;
}

struct Loaded {
  int error;
  Document document;
};

Loaded LoadNamed(const TempDir& dir, const std::string& name) {
  Loaded loaded{0, Document{}};
  loaded.error = LoadFile(loaded.document, testing::Session(), dir.path().string() + "/", name);
  return loaded;
}

// A canvas whose corners and a middle cell are marked in colours, so that a
// wrong width or a lost line shows as a misplaced or missing mark.
Document Marked(int columns, int lines) {
  Document document;
  document.canvas = BlankCanvas(columns, lines);
  Canvas& c = document.canvas;
  for (int line = 0; line < lines; ++line) {
    for (int column = 0; column < columns; ++column) {
      uint8_t* cell = CanvasCell(c, column, line);
      cell[0] = ' ';
      cell[1] = 7;
    }
  }
  auto mark = [&c](int column, int line, char character, uint8_t attribute) {
    uint8_t* cell = CanvasCell(c, column, line);
    cell[0] = uint8_t(character);
    cell[1] = attribute;
  };
  mark(0, 0, 'a', 0x1F);
  mark(columns - 1, 0, 'b', 0x2E);
  mark(columns / 2, lines / 2, 'm', 0x4A);
  mark(0, lines - 1, 'c', 0x07);
  mark(columns - 1, lines - 1, 'd', 0x3C);
  return document;
}

// The loaded art holds the written cells on every line up to the last used
// one, at the same places.
void ExpectSameArt(const Canvas& written, const Canvas& loaded, const std::string& what) {
  ASSERT_GE(loaded.columns, written.columns) << what;
  ASSERT_EQ(LastUsedLine(loaded), LastUsedLine(written)) << what;
  for (int line = 0; line <= LastUsedLine(written); ++line) {
    std::string want(reinterpret_cast<const char*>(CanvasLine(written, line)),
                     size_t(written.LineBytes()));
    std::string got(reinterpret_cast<const char*>(CanvasLine(loaded, line)),
                    size_t(written.LineBytes()));
    ASSERT_EQ(got, want) << what << ", line " << line;
  }
}

TEST(FormatWidths, EveryFormatReadsBackTheWidthAndHeightItWrote) {
  RunEditorWith(Script{});
  TempDir dir;
  struct Size {
    int columns;
    int lines;
  };
  const Size sizes[] = {{1, 3},    {80, 30},    {81, 30},    {160, 30},
                        {1000, 5}, {80, 10000}, {160, 10000}};
  struct Format {
    FileFormat format;
    const char* extension;
  };
  // ASCII keeps only characters, so it is checked on its own below.
  const Format formats[] = {{FileFormat::Ansi, "ANS"}, {FileFormat::Binary, "BIN"}};
  for (const Size& size : sizes) {
    for (const Format& f : formats) {
      std::string what =
          std::to_string(size.columns) + " x " + std::to_string(size.lines) + " as " + f.extension;
      bool binary = f.format == FileFormat::Binary;
      if (binary && size.columns > kMaxBinaryColumns) continue;
      Document written = Marked(size.columns, size.lines);
      std::string name = "art." + std::string(f.extension);
      ASSERT_EQ(SaveArtwork(written, f.format, dir.File(name)), 0) << what;
      Loaded loaded = LoadNamed(dir, name);
      ASSERT_EQ(loaded.error, 0) << what;
      // A BIN of an odd width comes back a blank column wider.
      int columns = binary ? (size.columns + 1) / 2 * 2 : size.columns;
      EXPECT_EQ(loaded.document.canvas.columns, columns) << what;
      EXPECT_EQ(loaded.document.canvas.lines, std::max(size.lines, 400)) << what;
      ExpectSameArt(written.canvas, loaded.document.canvas, what);
    }
  }
}

TEST(FormatWidths, AsciiWritesLinesOfTheCanvasWidthWithItsWidthInTheRecord) {
  RunEditorWith(Script{});
  TempDir dir;
  Document written = Marked(160, 3);
  ASSERT_EQ(SaveArtwork(written, FileFormat::Ascii, dir.File("art.asc")), 0);
  std::string bytes = ReadBytes(dir.File("art.asc"));
  std::string line0 = "a" + std::string(158, ' ') + "b\r\n";
  std::string line1 = std::string(80, ' ') + "m\r\n";
  std::string line2 = "c" + std::string(158, ' ') + "d\r\n";
  ASSERT_GE(bytes.size(), 128u);
  EXPECT_EQ(bytes.substr(0, line0.size() + line1.size() + line2.size()), line0 + line1 + line2);
  EXPECT_EQ(bytes[bytes.size() - 128 + 94], 1) << "character data";
  EXPECT_EQ(uint8_t(bytes[bytes.size() - 128 + 96]), 160);

  Loaded loaded = LoadNamed(dir, "art.asc");
  ASSERT_EQ(loaded.error, 0);
  EXPECT_EQ(loaded.document.canvas.columns, 160);
  EXPECT_EQ(CanvasCell(loaded.document.canvas, 0, 0)[0], 'a');
  EXPECT_EQ(CanvasCell(loaded.document.canvas, 159, 0)[0], 'b');
}

TEST(FormatWidths, AnsiWithSauceWidth160LandsOneHundredSixtyWide) {
  RunEditorWith(Script{});
  TempDir dir;
  std::string line = std::string(159, 'x') + "y";
  WriteBytes(dir.File("wide.ans"), line + "\r\nz\x1a" + Record(1, 1, 160));
  WriteBytes(dir.File("plain.ans"), line + "\r\nz");

  Loaded wide = LoadNamed(dir, "wide.ans");
  ASSERT_EQ(wide.error, 0);
  EXPECT_EQ(wide.document.canvas.columns, 160);
  EXPECT_EQ(CanvasCell(wide.document.canvas, 159, 0)[0], 'y');
  // The full line has wrapped the cursor already; the line end moves on.
  EXPECT_EQ(CanvasCell(wide.document.canvas, 0, 1)[0], ' ');
  EXPECT_EQ(CanvasCell(wide.document.canvas, 0, 2)[0], 'z');

  // Without a record the same text wraps at 80 as a terminal would.
  Loaded plain = LoadNamed(dir, "plain.ans");
  ASSERT_EQ(plain.error, 0);
  EXPECT_EQ(plain.document.canvas.columns, 80);
  EXPECT_EQ(CanvasCell(plain.document.canvas, 79, 1)[0], 'y');
  EXPECT_EQ(CanvasCell(plain.document.canvas, 0, 3)[0], 'z');
}

// Binary text gives its width as the file type, half the width; without a
// record a BIN is 80 wide.
TEST(FormatWidths, BinaryWidthComesFromTheRecordsFileType) {
  RunEditorWith(Script{});
  TempDir dir;
  std::string lineOf3 = std::string(
      "A\x07"
      "B\x07"
      "C\x07",
      6);
  WriteBytes(dir.File("narrow.bin"), lineOf3 +
                                         std::string("D\x07"
                                                     "E\x07"
                                                     "F\x07",
                                                     6) +
                                         Record(5, 3, 0));
  // File type 3 says 6 columns: the 12 bytes are one line.
  Loaded narrow = LoadNamed(dir, "narrow.bin");
  ASSERT_EQ(narrow.error, 0);
  EXPECT_EQ(narrow.document.canvas.columns, 6);
  EXPECT_EQ(CanvasCell(narrow.document.canvas, 5, 0)[0], 'F');

  WriteBytes(dir.File("plain.bin"), std::string(160, 'q') + std::string(160, 'r'));
  Loaded plain = LoadNamed(dir, "plain.bin");
  ASSERT_EQ(plain.error, 0);
  EXPECT_EQ(plain.document.canvas.columns, 80);
  EXPECT_EQ(CanvasCell(plain.document.canvas, 0, 1)[0], 'r');
}

TEST(FormatWidths, EightyColumnArtWithoutARecordIsWrittenAsToday) {
  RunEditorWith(Script{});
  TempDir dir;
  Document art = Marked(80, 2);
  ASSERT_EQ(SaveArtwork(art, FileFormat::Binary, dir.File("a.bin")), 0);
  EXPECT_EQ(ReadBytes(dir.File("a.bin")).size(), 320u) << "two lines of 160 bytes, no record";
  ASSERT_EQ(SaveArtwork(art, FileFormat::Ansi, dir.File("a.ans")), 0);
  EXPECT_EQ(ReadBytes(dir.File("a.ans")), EncodeAnsi(art.canvas));
  EXPECT_FALSE(art.hasSauce);
}

TEST(FormatWidths, FormatsThatCannotHoldTheWidthSaySo) {
  RunEditorWith(Script{});
  TempDir dir;
  Document wide = Marked(81, 2);
  EXPECT_EQ(SaveArtwork(wide, FileFormat::TheDraw, dir.File("a.td")), kTooWideForTheDraw);
  EXPECT_EQ(ArtworkErrorText(kTooWideForTheDraw), "TheDraw files are 80 columns wide");
  Document widest = Marked(511, 2);
  EXPECT_EQ(SaveArtwork(widest, FileFormat::Binary, dir.File("a.bin")), kTooWideForBinary);
  EXPECT_EQ(testing::FileCount(dir.path()), 0) << "nothing written";

  // An odd width is kept with a blank cell more on each line.
  Document odd = Marked(81, 2);
  ASSERT_EQ(SaveArtwork(odd, FileFormat::Binary, dir.File("odd.bin")), 0);
  Loaded loaded = LoadNamed(dir, "odd.bin");
  ASSERT_EQ(loaded.error, 0);
  EXPECT_EQ(loaded.document.canvas.columns, 82);
  EXPECT_EQ(CanvasCell(loaded.document.canvas, 80, 1)[0], 'd');
  EXPECT_EQ(CanvasCell(loaded.document.canvas, 81, 1)[0], ' ');
  EXPECT_EQ(CanvasCell(loaded.document.canvas, 81, 1)[1], 7);
}

TEST(FormatWidths, TallArtIsCutAtTenThousandLines) {
  RunEditorWith(Script{});
  TempDir dir;
  std::string text;
  for (int i = 0; i < 10050; ++i) text += "L" + std::to_string(i) + "\r\n";
  WriteBytes(dir.File("tall.ans"), text);
  Loaded loaded = LoadNamed(dir, "tall.ans");
  ASSERT_EQ(loaded.error, 0);
  EXPECT_EQ(loaded.document.canvas.lines, 10000);
  EXPECT_EQ(CanvasCell(loaded.document.canvas, 1, 9999)[0], '9');
  EXPECT_EQ(CanvasCell(loaded.document.canvas, 4, 9999)[0], '9');
}

}  // namespace
}  // namespace cellsmith
