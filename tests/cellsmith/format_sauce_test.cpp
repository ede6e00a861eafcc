/*
 * Tests SAUCE records at three levels: DecodeSauce and EncodeSauce on bytes alone, LoadArtwork and
 * SaveArtwork through temporary files, and a folder of real art when one is given. Expected bytes
 * come from RecordBytes and CommentBlock, which build the layout independently of the code under
 * test. The file tests all work on testing::Doc(), whose record and iCE option outlast a single
 * load, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/ansi_writer.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/sauce.h"
#include "cellsmith/formats/thedraw_format.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::headless::Script;
using platform::headless::Session;
using testing::CanvasLineText;
using testing::PutText;
using testing::ReadBytes;
using testing::RecordText;
using testing::TempDir;
using testing::WriteBytes;

// The fields of a record as the test writes them, by the published layout.
struct Fields {
  std::string title;
  std::string author;
  std::string group;
  std::string date;
  uint32_t fileSize = 0;
  uint8_t dataType = 0;
  uint8_t fileType = 0;
  uint16_t tinfo1 = 0;
  uint16_t tinfo2 = 0;
  uint8_t comments = 0;
  uint8_t flags = 0;
  std::string font;
  // Fills title, author, group and date only; RecordBytes pads the font name with zeros whatever
  // this is.
  char pad = ' ';
};

// Cuts as well as pads: a text longer than width loses its end, so the fields after it keep their
// offsets.
std::string Padded(const std::string& text, size_t width, char pad) {
  std::string out = text;
  out.resize(width, pad);
  return out;
}

std::string Le16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }

// The order of the appends is the layout. The title starts at 7, author at 42, group at 62, date
// at 82, file size at 90, the two types at 94 and 95, tinfo1 at 96, tinfo2 at 98, comment count at
// 104, flags at 105 and font at 106, which ends the record at 128.
std::string RecordBytes(const Fields& f) {
  std::string r = "SAUCE00";
  r += Padded(f.title, 35, f.pad);
  r += Padded(f.author, 20, f.pad);
  r += Padded(f.group, 20, f.pad);
  r += Padded(f.date, 8, f.pad);
  r += Le16(uint16_t(f.fileSize & 0xFFFF)) + Le16(uint16_t(f.fileSize >> 16));
  r += char(f.dataType);
  r += char(f.fileType);
  r += Le16(f.tinfo1) + Le16(f.tinfo2) + Le16(0) + Le16(0);
  r += char(f.comments);
  r += char(f.flags);
  r += Padded(f.font, 22, '\0');
  return r;
}

// Takes 5 + 64 bytes for each line, so two lines make 133. The record's comment count is set apart
// from this, which lets a test make the two disagree.
std::string CommentBlock(const std::vector<std::string>& lines) {
  std::string block = "COMNT";
  for (const std::string& line : lines) block += Padded(line, 64, ' ');
  return block;
}

Fields Credited() {
  Fields f;
  f.title = "Night Harbour";
  f.author = "kestrel";
  f.group = "Blue Tide";
  f.date = "19960412";
  f.fileSize = 1234;
  f.dataType = 1;
  f.fileType = 1;
  f.tinfo1 = 80;
  f.tinfo2 = 30;
  f.flags = 0x12;  // 8-pixel letters, square aspect, no iCE colour
  f.font = "IBM VGA";
  return f;
}

// The same fields as the record struct holds them.
SauceRecord AsRecord(const Fields& f) {
  SauceRecord r;
  r.title = f.title;
  r.author = f.author;
  r.group = f.group;
  r.date = f.date;
  r.fileSize = f.fileSize;
  r.dataType = f.dataType;
  r.fileType = f.fileType;
  r.tinfo1 = f.tinfo1;
  r.tinfo2 = f.tinfo2;
  // The comment count has no counterpart here: EncodeSauce takes it from the length of the
  // comments list.
  r.flags = f.flags;
  r.fontName = f.font;
  return r;
}

// Little-endian numbers and padded texts at the record's offsets, read back
// by the test itself.
uint16_t RecordWord(const std::string& file, size_t at) {
  // The file must hold at least 128 bytes, or the subtraction wraps around. The casts to uint8_t
  // keep a byte above 0x7F from being sign-extended: EF BE reads as 0xBEEF.
  size_t r = file.size() - 128 + at;
  return uint16_t(uint8_t(file[r]) | uint8_t(file[r + 1]) << 8);
}
uint32_t RecordSize(const std::string& file) {
  return uint32_t(RecordWord(file, 90)) | uint32_t(RecordWord(file, 92)) << 16;
}
uint8_t RecordByte(const std::string& file, size_t at) {
  return uint8_t(file[file.size() - 128 + at]);
}

// One input for DecodeSauce and what it must give. Where taken is 0 the input is no record, and
// the texts are expected empty.
struct DecodeCase {
  const char* name;
  std::string tail;
  size_t taken;  // bytes of record and comments at the end
  std::string title;
  std::string author;
  std::vector<std::string> comments;
};

std::vector<DecodeCase> DecodeCases() {
  Fields plain = Credited();
  Fields zeroPadded = Credited();
  zeroPadded.pad = '\0';
  Fields twoComments = Credited();
  twoComments.comments = 2;
  Fields tooMany = Credited();
  // Nine comments would need 5 + 9 * 64 = 581 bytes before the record, far more than the art in
  // front of it.
  tooMany.comments = 9;
  Fields controls = Credited();
  // Each control byte is expected back as one space, so the rest of the escape sequence stays as
  // plain letters.
  controls.title = "Bell\aand\x1b[2Jclear";
  Fields wrongVersion = Credited();
  std::string v1 = RecordBytes(wrongVersion);
  v1[6] = '1';
  std::string nulInside = RecordBytes(Credited());
  // Index 12 is the space in "Night Harbour"; the letters after the zero must not come back.
  nulInside[7 + 5] = '\0';  // "Night" then a zero, then "Harbour"
  std::string art = "\x1b[0mart\r\n\x1a";
  return {
      {"record only", RecordBytes(plain), 128, "Night Harbour", "kestrel", {}},
      {"after art and Ctrl-Z", art + RecordBytes(plain), 128, "Night Harbour", "kestrel", {}},
      {"padded with zeros", art + RecordBytes(zeroPadded), 128, "Night Harbour", "kestrel", {}},
      {"two comment lines",
       art + CommentBlock({"made for the party", "greets to all"}) + RecordBytes(twoComments),
       128 + 5 + 128,
       "Night Harbour",
       "kestrel",
       {"made for the party", "greets to all"}},
      {"comment count larger than the file",
       art + RecordBytes(tooMany),
       128,
       "Night Harbour",
       "kestrel",
       {}},
      {"comment block without its id",
       art + std::string(5 + 2 * 64, 'x') + RecordBytes(twoComments),
       128,
       "Night Harbour",
       "kestrel",
       {}},
      {"control bytes in a text", RecordBytes(controls), 128, "Bell and [2Jclear", "kestrel", {}},
      {"a zero ends a text", nulInside, 128, "Night", "kestrel", {}},
      {"other version", v1, 0, "", "", {}},
      {"one byte short", RecordBytes(plain).substr(1), 0, "", "", {}},
      {"id one byte early", RecordBytes(plain) + " ", 0, "", "", {}},
      {"empty", "", 0, "", "", {}},
  };
}

TEST(SauceRecord, DecodesWhatIsSoundAndNothingElse) {
  for (const DecodeCase& c : DecodeCases()) {
    SauceRecord record;
    // A title from before shows whether a rejected input still empties the record.
    record.title = "left over";
    EXPECT_EQ(DecodeSauce(c.tail, record), c.taken) << c.name;
    EXPECT_EQ(record.title, c.title) << c.name;
    EXPECT_EQ(record.author, c.author) << c.name;
    EXPECT_EQ(record.comments, c.comments) << c.name;
  }
}

TEST(SauceRecord, DecodesEveryNumberLittleEndian) {
  Fields f = Credited();
  // Four different bytes, so that a swap of bytes or of the two halves gives another number.
  f.fileSize = 0x01020304;
  f.tinfo1 = 0x0150;
  f.tinfo2 = 0xBEEF;
  SauceRecord r;
  ASSERT_EQ(DecodeSauce(RecordBytes(f), r), 128u);
  EXPECT_EQ(r.group, "Blue Tide");
  EXPECT_EQ(r.date, "19960412");
  EXPECT_EQ(r.fileSize, 0x01020304u);
  EXPECT_EQ(r.dataType, 1);
  EXPECT_EQ(r.fileType, 1);
  EXPECT_EQ(r.tinfo1, 0x0150);
  EXPECT_EQ(r.tinfo2, 0xBEEF);
  EXPECT_EQ(r.flags, 0x12);
  EXPECT_EQ(r.fontName, "IBM VGA");
}

TEST(SauceRecord, EncodesThePublishedLayout) {
  SauceRecord r = AsRecord(Credited());
  EXPECT_EQ(EncodeSauce(r), RecordBytes(Credited()));

  r.comments = {"made for the party", "greets to all"};
  Fields f = Credited();
  f.comments = 2;
  EXPECT_EQ(EncodeSauce(r), CommentBlock(r.comments) + RecordBytes(f));

  // Too long for its field: cut, never spilling into the next one.
  r.comments.clear();
  // Fifty letters into 35 and thirty into 20: the author must still start at 42 and the group at
  // 62.
  r.title = std::string(50, 'T');
  r.author = std::string(30, 'A');
  std::string bytes = EncodeSauce(r);
  ASSERT_EQ(bytes.size(), 128u);
  EXPECT_EQ(bytes.substr(7, 35), std::string(35, 'T'));
  EXPECT_EQ(bytes.substr(42, 20), std::string(20, 'A'));
  EXPECT_EQ(bytes.substr(62, 9), "Blue Tide");
}

TEST(SauceRecord, WhatIsEncodedDecodesToTheSameRecord) {
  SauceRecord r = AsRecord(Credited());
  // An empty line must keep its place in the list, and a line of exactly 64 characters has no
  // padding to mark its end.
  r.comments = {"", "second line after an empty one", std::string(64, 'c')};
  r.flags = 0xFF;
  r.fileSize = 0xFFFFFFFF;
  // The four bytes of art and Ctrl-Z are not part of what is taken: the count is 5 + 3 * 64 + 128
  // = 325.
  std::string bytes = "art\x1a" + EncodeSauce(r);
  SauceRecord back;
  EXPECT_EQ(DecodeSauce(bytes, back), bytes.size() - 4);
  EXPECT_EQ(back, r);
}

TEST(SauceRecord, KeepsAtMostTheCommentsACountCanHold) {
  SauceRecord r;
  // The count is a single byte, so 45 of the 300 lines are dropped and the block holds 255, not
  // the 44 that 300 would wrap to.
  r.comments.assign(300, "line");
  std::string bytes = EncodeSauce(r);
  EXPECT_EQ(bytes.size(), 5 + 255 * 64 + 128u);
  EXPECT_EQ(RecordByte(bytes, 104), 255);
  SauceRecord back;
  EXPECT_EQ(DecodeSauce(bytes, back), bytes.size());
  EXPECT_EQ(back.comments.size(), 255u);
}

// Whole loads and saves through the editor's readers and writers.
class SauceFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearSauce(testing::Doc());
    testing::Doc().iceColor = 0;
    // This BlankCanvas returns a new canvas. The fixture function of the same name in testing
    // returns nothing and is left out of the using lines above.
    testing::Doc().canvas = BlankCanvas();
  }
  void TearDown() override {
    ClearSauce(testing::Doc());
    testing::Doc().iceColor = 0;
  }
  // Puts the bytes through a real file onto a blank canvas. The record and the iCE option are not
  // reset here, so a second Load in a test shows what the reader itself clears or leaves.
  int Load(FileFormat format, const std::string& bytes) {
    std::string path = dir_.File("in");
    WriteBytes(path, bytes);
    testing::Doc().canvas = BlankCanvas();
    int error = LoadArtwork(testing::Doc(), format, path);
    NormalizeCells(testing::Doc().canvas);
    return error;
  }
  std::string Save(FileFormat format) {
    std::string path = dir_.File("out");
    // Without the removal, a save that wrote nothing could pass on the bytes of the save before
    // it.
    std::filesystem::remove(path);
    // EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a function
    // that returns a string.
    EXPECT_EQ(SaveArtwork(testing::Doc(), format, path), 0);
    return ReadBytes(path);
  }

  // Members are built before SetUp and destroyed after TearDown, so the session is there whenever
  // the document is touched.
  Session session_{Script{}};
  TempDir dir_;
};

// "Hi" on line 0 in light grey, as the ANSI writer puts it.
const std::string kHiAnsi = "\x1b[0m\x1b[2JHi\x1b[0m\r\n";

TEST_F(SauceFiles, AnsiKeepsTheRecordAndItsCommentsAndWritesThemUpToDate) {
  Fields f = Credited();
  f.comments = 1;
  std::string file = kHiAnsi + "\x1a" + CommentBlock({"first release"}) + RecordBytes(f);
  ASSERT_EQ(Load(FileFormat::Ansi, file), 0);
  EXPECT_TRUE(testing::Doc().hasSauce);
  EXPECT_EQ(testing::Doc().sauce.title, "Night Harbour");
  EXPECT_EQ(testing::Doc().sauce.comments, std::vector<std::string>{"first release"});
  EXPECT_EQ(CanvasLineText(0).substr(0, 3), "Hi ");

  PutText(0, 2, "X", 7);  // three lines now
  std::string saved = Save(FileFormat::Ansi);
  std::string content = "\x1b[0m\x1b[2JHi\r\n\r\nX\x1b[0m\r\n";
  Fields want = f;
  // The size counts the art alone, without Ctrl-Z, comments or record: 21 bytes here in place of
  // the 1234 loaded. The line count likewise drops from 30 to the 3 in use.
  want.fileSize = uint32_t(content.size());
  want.tinfo2 = 3;
  EXPECT_EQ(saved, content + "\x1a" + CommentBlock({"first release"}) + RecordBytes(want));
}

TEST_F(SauceFiles, EachFormatGetsItsTypeAndTheIceColourOption) {
  ASSERT_EQ(Load(FileFormat::Ansi, kHiAnsi + "\x1a" + RecordBytes(Credited())), 0);
  std::string binary = Save(FileFormat::Binary);
  // One used line of 80 cells at two bytes each makes the 160.
  ASSERT_EQ(binary.size(), 160u + 128u);  // no Ctrl-Z in a binary file
  EXPECT_EQ(binary.substr(160, 7), "SAUCE00");
  EXPECT_EQ(RecordSize(binary), 160u);
  EXPECT_EQ(RecordByte(binary, 94), 5);   // binary text
  EXPECT_EQ(RecordByte(binary, 95), 40);  // 80 columns / 2
  // The width of a binary file is held in the file type as half the columns, so both tinfo words
  // are zero rather than the 80 and 30 that were loaded.
  EXPECT_EQ(RecordWord(binary, 96), 0);
  EXPECT_EQ(RecordWord(binary, 98), 0);
  EXPECT_EQ(RecordByte(binary, 105), 0x12);

  std::string ascii = Save(FileFormat::Ascii);
  EXPECT_EQ(ascii.substr(0, 5), "Hi\r\n\x1a");
  EXPECT_EQ(ascii.size(), 5u + 128u);
  // "Hi" and CR LF are four bytes; the Ctrl-Z that follows is not counted.
  EXPECT_EQ(RecordSize(ascii), 4u);
  EXPECT_EQ(RecordByte(ascii, 94), 1);
  EXPECT_EQ(RecordByte(ascii, 95), 0);
  EXPECT_EQ(RecordWord(ascii, 96), 80);
  EXPECT_EQ(RecordWord(ascii, 98), 1);

  // Any value but zero means on. Only bit 0 of the flags follows it: 0x12 becomes 0x13.
  testing::Doc().iceColor = -1;
  std::string ice = Save(FileFormat::Ansi);
  EXPECT_EQ(RecordByte(ice, 105), 0x13);  // bit 0 on, the other bits kept
  EXPECT_EQ(RecordText(ice, 7, 35), "Night Harbour");
  EXPECT_EQ(RecordText(ice, 82, 8), "19960412");
  EXPECT_EQ(RecordText(ice, 106, 22), "IBM VGA");

  // TheDraw save files define no trailer: written exactly as without one.
  std::string theDraw = Save(FileFormat::TheDraw);
  EXPECT_EQ(theDraw, EncodeTheDraw(testing::Doc().canvas));
  EXPECT_EQ(theDraw.find("SAUCE"), std::string::npos);
}

TEST_F(SauceFiles, IceColourArtTurnsTheOptionOn) {
  Fields f = Credited();
  f.flags = 0x13;
  ASSERT_EQ(Load(FileFormat::Ansi, kHiAnsi + "\x1a" + RecordBytes(f)), 0);
  EXPECT_NE(testing::Doc().iceColor, 0);
  EXPECT_EQ(RecordByte(Save(FileFormat::Ansi), 105), 0x13);
  // A record without the flag leaves the option as the user set it.
  ASSERT_EQ(Load(FileFormat::Ansi, kHiAnsi + "\x1a" + RecordBytes(Credited())), 0);
  // Still on from the first load: the second record has 0x12, and a clear bit 0 does not turn the
  // option off.
  EXPECT_NE(testing::Doc().iceColor, 0);
}

TEST_F(SauceFiles, AFileWithoutARecordClearsItAndSavesAsBefore) {
  ASSERT_EQ(Load(FileFormat::Ansi, kHiAnsi + "\x1a" + RecordBytes(Credited())), 0);
  ASSERT_TRUE(testing::Doc().hasSauce);
  // The second load must empty the record, or the credits of one file would be saved into the
  // next.
  ASSERT_EQ(Load(FileFormat::Ansi, kHiAnsi), 0);
  EXPECT_FALSE(testing::Doc().hasSauce);
  EXPECT_EQ(testing::Doc().sauce.title, "");
  EXPECT_EQ(Save(FileFormat::Ansi), kHiAnsi);
  EXPECT_EQ(Save(FileFormat::Ascii), "Hi\r\n");
  EXPECT_EQ(Save(FileFormat::Binary).size(), 160u);
}

TEST_F(SauceFiles, NewMetadataIsDatedTheDayItIsFirstSaved) {
  // Days whose day and month differ, so that neither order passes for the
  // other.
  const struct {
    int year, month, day;
    const char* date;
  } cases[] = {
      {2026, 3, 9, "20260309"},
      {1999, 12, 31, "19991231"},
      {2024, 2, 29, "20240229"},
  };
  for (const auto& c : cases) {
    platform::headless::Options options;
    options.year = c.year;
    options.month = c.month;
    options.day = c.day;
    // Stands over the fixture's session_ for one pass and supplies the date that the save below
    // writes.
    platform::headless::Session session(platform::headless::Script{}, options);
    // Also empties the date. A date already in the record is kept on saving, so without this the
    // second case would still carry the first one's day.
    ClearSauce(testing::Doc());
    testing::Doc().sauce.title = "fresh";
    // A title alone is not enough: with hasSauce false, a save writes no record.
    testing::Doc().hasSauce = true;
    PutText(0, 0, "Hi", 7);
    std::string saved = Save(FileFormat::Ansi);
    EXPECT_EQ(RecordText(saved, 82, 8), c.date);
    EXPECT_EQ(testing::Doc().sauce.date, c.date);  // kept from now on
  }
}

TEST_F(SauceFiles, TheRecordIsNeverReadAsArt) {
  // Without a Ctrl-Z before it, the record would otherwise be played as text.
  ASSERT_EQ(Load(FileFormat::Ansi, "Hi\r\n" + RecordBytes(Credited())), 0);
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), 0);
  EXPECT_EQ(testing::Doc().sauce.author, "kestrel");

  // A binary dump's cells end where the comments begin.
  std::string line(160, '\0');
  for (size_t i = 0; i < line.size(); i += 2) {
    line[i] = 'b';
    line[i + 1] = 0x1E;
  }
  Fields f = Credited();
  f.comments = 1;
  ASSERT_EQ(Load(FileFormat::Binary, line + CommentBlock({"x"}) + RecordBytes(f)), 0);
  EXPECT_EQ(CanvasLineText(0), std::string(80, 'b'));
  EXPECT_EQ(CanvasLineText(1), std::string(80, '\0'));
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), 0);
  EXPECT_EQ(testing::Doc().sauce.comments, std::vector<std::string>{"x"});

  // A TheDraw stream's codes end there too.
  std::string header(369, '\0');
  ASSERT_EQ(Load(FileFormat::TheDraw, header + "\x07\x10Z\x18" + RecordBytes(Credited())), 0);
  EXPECT_EQ(CanvasLineText(0).substr(0, 2), "Z ");
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), 0);
  EXPECT_EQ(testing::Doc().sauce.group, "Blue Tide");
}

TEST_F(SauceFiles, DamagedRecordsLoadAsFarAsTheyAreSound) {
  // None of these claims may steer the load: the size is far beyond the file, and 255 comments
  // would need 16,325 bytes in front of the record.
  Fields lying = Credited();
  lying.fileSize = 0xFFFFFFFF;
  lying.tinfo2 = 0xFFFF;
  lying.comments = 255;  // no block before it
  lying.date = "soon";
  ASSERT_EQ(Load(FileFormat::Ansi, kHiAnsi + "\x1a" + RecordBytes(lying)), 0);
  EXPECT_EQ(CanvasLineText(0).substr(0, 3), "Hi ");
  EXPECT_TRUE(testing::Doc().sauce.comments.empty());
  EXPECT_EQ(testing::Doc().sauce.date, "soon");  // kept as the file had it
  std::string saved = Save(FileFormat::Ansi);
  // Size, line count and comment count are worked out again from the document: 16 bytes, 1 line
  // and 0 comments. Only the date, which cannot be derived, goes back as it came.
  EXPECT_EQ(RecordSize(saved), uint32_t(kHiAnsi.size()));
  EXPECT_EQ(RecordWord(saved, 98), 1);
  EXPECT_EQ(RecordByte(saved, 104), 0);
  EXPECT_EQ(RecordText(saved, 82, 8), "soon");

  // Just a record: no content at all.
  ASSERT_EQ(Load(FileFormat::Binary, RecordBytes(Credited())), 0);
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), -1);
  ASSERT_EQ(Load(FileFormat::TheDraw, RecordBytes(Credited())), 0);
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), -1);
  ASSERT_EQ(Load(FileFormat::Ansi, RecordBytes(Credited())), 0);
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), -1);
  EXPECT_TRUE(testing::Doc().hasSauce);
}

// The published art: every record survives a load and an ANSI save.
TEST(SauceOnRealFiles, TitleAuthorGroupDateAndCommentsSurviveAnAnsiSave) {
  const char* root = std::getenv("ARTKIT_TESTDATA");
  std::filesystem::path dir = root ? std::filesystem::path(root) / "ansi" : "";
  // root is tested first, so the directory is looked up only when the variable is set.
  if (!root || !std::filesystem::is_directory(dir)) GTEST_SKIP() << "no sample art";
  Session session{Script{}};
  TempDir temp;
  int withRecord = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string original = ReadBytes(entry.path());
    // The size is checked first because the subtraction would wrap on a shorter file.
    if (original.size() < 128 || original.compare(original.size() - 128, 7, "SAUCE00") != 0) {
      continue;
    }
    ++withRecord;
    testing::Doc().canvas = BlankCanvas();
    ASSERT_EQ(LoadArtwork(testing::Doc(), FileFormat::Ansi, entry.path().string()), 0)
        << entry.path();
    NormalizeCells(testing::Doc().canvas);
    std::string out = temp.File("again.ans");
    ASSERT_EQ(SaveArtwork(testing::Doc(), FileFormat::Ansi, out), 0);
    std::string saved = ReadBytes(out);
    ASSERT_GE(saved.size(), 129u) << entry.path();
    EXPECT_EQ(saved.compare(saved.size() - 128, 7, "SAUCE00"), 0) << entry.path();
    // The first Ctrl-Z in the file must be the one right before the trailer, so the art itself
    // holds none. With two comments that is 128 + 5 + 128 + 1 = 262 bytes from the end; with none,
    // 129.
    EXPECT_EQ(saved.find('\x1a'), saved.size() - 128 - 5 * (RecordByte(saved, 104) > 0) -
                                      64 * RecordByte(saved, 104) - 1)
        << entry.path();
    // The flags are left out on purpose of this list of offsets and widths: the iCE option is not
    // reset between files, so one file that turns it on changes bit 0 in those after it.
    for (auto [at, width] : {std::pair{7, 35}, {42, 20}, {62, 20}, {82, 8}}) {
      EXPECT_EQ(RecordText(saved, size_t(at), size_t(width)),
                RecordText(original, size_t(at), size_t(width)))
          << entry.path() << " field at " << at;
    }
    size_t count = RecordByte(original, 104);
    size_t block = 5 + count * 64;
    // Compared only where the original has a block with its id, since a count without one gives no
    // comments to keep. The size test comes first so that the offset cannot wrap.
    if (count > 0 && original.size() >= 128 + block &&
        original.compare(original.size() - 128 - block, 5, "COMNT") == 0) {
      EXPECT_EQ(saved.substr(saved.size() - 128 - block, block),
                original.substr(original.size() - 128 - block, block))
          << entry.path();
    }
    std::string content = saved.substr(0, saved.find('\x1a'));
    EXPECT_EQ(content, EncodeAnsi(testing::Doc().canvas)) << entry.path();
  }
  // This test has no fixture to reset the shared document, so it does so itself.
  ClearSauce(testing::Doc());
  testing::Doc().iceColor = 0;
  // A folder without a single record would otherwise pass with nothing checked.
  EXPECT_GT(withRecord, 0);
}

}  // namespace
}  // namespace cellsmith
