// TheDraw fonts: the reader, text drawn with each kind of font, and --tdf.
#include "cellsmith/formats/tdf_font.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/document.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/tdf_text.h"
#include "cellsmith/render/tdf_command.h"
#include "tests/cellsmith/format_fixtures.h"
#include "tests/cellsmith/tdf_fixtures.h"

namespace cellsmith {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

const std::string& kHead = testing::kTdfHead;
constexpr size_t kRecordBytes = testing::kTdfRecordBytes;
using testing::kBlockGlyphs;
using testing::kColourGlyphs;
using testing::kOutlineGlyphs;
using testing::Le16;

std::string Record(const std::string& name, int type, int spacing,
                   const std::vector<testing::TdfGlyphBytes>& glyphs) {
  return testing::TdfRecord(name, type, spacing, glyphs);
}

std::string ColourFile() { return testing::ColourTdfFile(); }

// One cell of a canvas written by hand. Cells that a test does not list count as untouched.
struct HandCell {
  int column;
  int line;
  uint8_t character;
  uint8_t attribute;
};

// Starts from the same blank canvas as the code under test, so a stray cell drawn anywhere shows
// up as a difference. The positions are not checked here and must lie on the canvas.
Canvas Expected(int columns, int lines, const std::vector<HandCell>& cells) {
  Canvas canvas = BlankCanvas(columns, lines);
  for (const HandCell& cell : cells) {
    uint8_t* target = CanvasCell(canvas, cell.column, cell.line);
    target[0] = cell.character;
    target[1] = cell.attribute;
  }
  return canvas;
}

// Lines of "character/attribute" pairs, so a failure shows where it differs.
std::string Cells(const Canvas& canvas) {
  std::string out;
  // Each cell prints as six characters, such as "58/1E ", and the closing zero fits after them.
  char cell[16];
  for (int line = 0; line < canvas.lines; ++line) {
    for (int column = 0; column < canvas.columns; ++column) {
      const uint8_t* at = CanvasCell(canvas, column, line);
      std::snprintf(cell, sizeof cell, "%02X/%02X ", at[0], at[1]);
      out += cell;
    }
    out += "\n";
  }
  return out;
}

// A function that returns a value cannot use ASSERT, so a failed decode is only recorded here.
// Callers check the number of fonts themselves before they index the result.
std::vector<TdfFont> Decoded(const std::string& file) {
  std::vector<TdfFont> fonts;
  EXPECT_EQ(DecodeTdf(reinterpret_cast<const uint8_t*>(file.data()), file.size(), fonts), 0);
  return fonts;
}

TEST(TdfText, ColourFontsBringTheirOwnAttributes) {
  std::vector<TdfFont> fonts = Decoded(ColourFile());
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].name, "COLOURS");
  EXPECT_EQ(fonts[0].type, TdfType::kColour);
  EXPECT_EQ(fonts[0].spacing, 1);
  // Drawing starts at column 1 and returns 6: two columns for A, one apart, one for B and one more
  // apart, as the spacing is counted after the last letter too.
  Canvas canvas = BlankCanvas(8, 4);
  // The look's attribute is not a colour font's.
  EXPECT_EQ(DrawTdfText(canvas, fonts[0], "AB", 1, 1, {.attribute = 0x70}), 1 + 2 + 1 + 1 + 1);
  // The gap at column 3 and the cell under B's single row are not listed: drawing must leave them
  // as they were.
  Canvas expected = Expected(8, 4,
                             {{1, 1, 'X', 0x1E},
                              {2, 1, 'Y', 0x2F},
                              {1, 2, 'Z', 0x4C},
                              {2, 2, 'W', 0x07},
                              {4, 1, '#', 0x0A}});
  EXPECT_EQ(Cells(canvas), Cells(expected));
}

TEST(TdfText, BlockFontsTakeTheGivenAttributeAndSpacesTheWidthOfA) {
  std::vector<TdfFont> fonts = Decoded(kHead + Record("BLOCKS", 1, 0, kBlockGlyphs));
  ASSERT_EQ(fonts.size(), 1u);
  // The result 9 is three columns for A, none for ~, three for the space and three for a, which
  // therefore begins at column 6.
  Canvas canvas = BlankCanvas(12, 3);
  // a is drawn as A; the space is as wide as it; ~ is not in the font.
  EXPECT_EQ(DrawTdfText(canvas, fonts[0], "A~ a", 0, 0, {.attribute = 0x0C}), 9);
  // The glyph's second row has two cells, a block and a space. That space is drawn with the
  // attribute, while the third cell, (2, 1), is left alone.
  Canvas expected = Expected(12, 3,
                             {{0, 0, 0xDB, 0x0C},
                              {1, 0, 0xDC, 0x0C},
                              {2, 0, 0xDB, 0x0C},
                              {0, 1, 0xDB, 0x0C},
                              {1, 1, ' ', 0x0C},
                              {6, 0, 0xDB, 0x0C},
                              {7, 0, 0xDC, 0x0C},
                              {8, 0, 0xDB, 0x0C},
                              {6, 1, 0xDB, 0x0C},
                              {7, 1, ' ', 0x0C}});
  EXPECT_EQ(Cells(canvas), Cells(expected));
  // The last space would bring the width to 12, but a space at the end is not measured, so it
  // stays at 9. The two lines are the height of A.
  TdfTextSize size = MeasureTdfText(fonts[0], "A~ a ");
  EXPECT_EQ(size.columns, 9);
  EXPECT_EQ(size.lines, 2);
}

TEST(TdfText, OutlineFontsDrawTheirLettersInTheChosenStyle) {
  std::vector<TdfFont> fonts = Decoded(kHead + Record("LINES", 0, 0, kOutlineGlyphs));
  ASSERT_EQ(fonts.size(), 1u);
  // The box lists what the glyph's letters E A F, C @ D, I B J turn into, in that order. Style 0
  // gives single lines, 1 double lines and 2 double horizontals with single verticals; the @
  // inside becomes a space in every style.
  struct Case {
    int style;
    std::vector<uint8_t> box;  // the nine cells row by row
  };
  const Case cases[] = {
      {0, {0xDA, 0xC4, 0xBF, 0xB3, ' ', 0xB3, 0xC0, 0xC4, 0xD9}},
      {1, {0xC9, 0xCD, 0xBB, 0xBA, ' ', 0xBA, 0xC8, 0xCD, 0xBC}},
      {2, {0xD5, 0xCD, 0xB8, 0xB3, ' ', 0xB3, 0xD4, 0xCD, 0xBE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Canvas canvas = BlankCanvas(5, 4);
    // Cells that fall off the canvas are dropped.
    DrawTdfText(canvas, fonts[0], "O", 3, 2, {.attribute = 0x1B, .outlineStyle = c.style});
    Canvas expected = Expected(5, 4,
                               {{3, 2, c.box[0], 0x1B},
                                {4, 2, c.box[1], 0x1B},
                                {3, 3, c.box[3], 0x1B},
                                {4, 3, c.box[4], 0x1B}});
    EXPECT_EQ(Cells(canvas), Cells(expected));
    // Drawn again with room for the whole box, which covers the five cells that were cut off
    // above.
    canvas = BlankCanvas(3, 3);
    DrawTdfText(canvas, fonts[0], "O", 0, 0, {.attribute = 0x1B, .outlineStyle = c.style});
    std::vector<HandCell> box;
    for (int i = 0; i < 9; ++i) box.push_back({i % 3, i / 3, c.box[size_t(i)], 0x1B});
    EXPECT_EQ(Cells(canvas), Cells(Expected(3, 3, box)));
  }
}

TEST(TdfFont, AFileHoldsSeveralFontsOneAfterAnother) {
  // A zero byte after the last record is padding, not another font.
  std::string file = kHead + Record("LINES", 0, 0, kOutlineGlyphs) +
                     Record("COLOURS", 2, 1, kColourGlyphs) + Record("BLOCKS", 1, 3, kBlockGlyphs) +
                     std::string(1, '\0');
  std::vector<TdfFont> fonts = Decoded(file);
  ASSERT_EQ(fonts.size(), 3u);
  EXPECT_EQ(fonts[0].name, "LINES");
  EXPECT_EQ(fonts[1].name, "COLOURS");
  EXPECT_EQ(fonts[2].name, "BLOCKS");
  EXPECT_EQ(fonts[0].type, TdfType::kOutline);
  EXPECT_EQ(fonts[2].type, TdfType::kBlock);
  EXPECT_EQ(fonts[2].spacing, 3);
  // Each draws its own glyphs: the second's B, the third's A.
  Canvas canvas = BlankCanvas(4, 2);
  // B's offset counts from the start of its own font's block, so a reader that took the wrong
  // block would draw something else here.
  DrawTdfText(canvas, fonts[1], "B", 0, 0, {});
  EXPECT_EQ(Cells(canvas), Cells(Expected(4, 2, {{0, 0, '#', 0x0A}})));
  EXPECT_EQ(TdfGlyph(fonts[1], 'O'), nullptr);
  // The third font has no B although the second has one: nothing may be borrowed from a neighbour,
  // and the canvas stays blank.
  canvas = BlankCanvas(4, 2);
  DrawTdfText(canvas, fonts[2], "B", 0, 0, {});
  EXPECT_EQ(Cells(canvas), Cells(BlankCanvas(4, 2)));
  EXPECT_EQ(TdfGlyphWidth(fonts[2], 'A'), 3);
}

// Where a good one-font file is cut or changed to damage it.
struct Damage {
  const char* what;
  std::string file;
};

// Overwrites as many bytes as it is given and keeps the file's length, as long as they lie within
// the file. The file comes by value, so the caller's good copy is unchanged.
std::string With(std::string file, size_t at, const std::string& bytes) {
  return file.replace(at, bytes.size(), bytes);
}

std::vector<Damage> DamagedFiles() {
  const std::string good = ColourFile();
  // The good file is 250 bytes: 20 of head, 213 of record, and a block of 17, which is 12 for A
  // and 5 for B.
  const size_t record = kHead.size();
  const size_t block = record + kRecordBytes;  // A's glyph, then B's at 12
  // The block size follows 4 bytes of mark, the name's length, 12 bytes of name, 4 zeros, the type
  // and the spacing, which makes 23.
  const size_t blockSize = record + 23;
  // The offsets start at 25 with two bytes for each character from '!' on. B is 33 places after
  // it, so its offset is at 91.
  const size_t offsetOfB = record + 25 + 2 * ('B' - '!');
  // The numbers sit right at the edges of the 17-byte block: size 18 is one more than the file
  // has, offset 17 is the first outside, offset 16 leaves only the closing 0, and size 15 ends
  // just after B's '#'. The 300 zeros are longer than a record, so that file is not merely too
  // short.
  return {
      {"an empty file", ""},
      {"the head alone", kHead},
      {"another head", With(good, 1, "t")},
      {"a head without its mark", kHead + std::string(300, '\0')},
      {"a record cut in its header", good.substr(0, block - 1)},
      {"a name longer than 12", With(good, record + 4, "\x0D")},
      // Glyphs that are whole whatever the type says.
      {"a type after colour", kHead + Record("BLOCKS", 3, 0, kBlockGlyphs)},
      {"a block cut short", good.substr(0, good.size() - 1)},
      {"a block larger than the file", With(good, blockSize, Le16(18))},
      {"an offset past the block", With(good, offsetOfB, Le16(17))},
      {"an offset at the block's last byte", With(good, offsetOfB, Le16(16))},
      {"a glyph without its closing 0", With(good, block + 16, "\r")},
      {"a colour cell without its attribute", With(good, blockSize, Le16(15))},
      {"a row longer than the width", With(good, block + 12, std::string(1, '\0'))},
      {"more rows than the height", With(good, block + 1, "\x01")},
      {"a second font cut short", good + Record("MORE", 1, 0, kBlockGlyphs).substr(0, 40)},
  };
}

TEST(TdfFont, DamagedFilesAreRefused) {
  // The undamaged file must decode, or the refusals below would prove nothing about the damage.
  ASSERT_EQ(Decoded(ColourFile()).size(), 1u);
  for (const Damage& damage : DamagedFiles()) {
    SCOPED_TRACE(damage.what);
    // The list starts with one font in it, so that finding it empty shows the decoder cleared it.
    // The last case also has a good first font, which must not be handed over alone.
    std::vector<TdfFont> fonts(1);
    EXPECT_EQ(
        DecodeTdf(reinterpret_cast<const uint8_t*>(damage.file.data()), damage.file.size(), fonts),
        EBADMSG);
    EXPECT_TRUE(fonts.empty());
  }
}

TEST(TdfFont, LoadReadsTheFileAndSaysWhatFailed) {
  TempDir dir;
  WriteBytes(dir.File("good.tdf"), ColourFile());
  // 100 bytes hold the head and 80 of the record's 213.
  WriteBytes(dir.File("bad.tdf"), ColourFile().substr(0, 100));
  std::vector<TdfFont> fonts;
  EXPECT_EQ(LoadTdf(dir.File("good.tdf"), fonts), 0);
  EXPECT_EQ(fonts.size(), 1u);
  EXPECT_EQ(LoadTdf(dir.File("bad.tdf"), fonts), EBADMSG);
  EXPECT_EQ(LoadTdf(dir.File("none.tdf"), fonts), ENOENT);
  // The good load left one font in the same list, so a failed load must not leave earlier fonts
  // behind.
  EXPECT_TRUE(fonts.empty());
}

// The code stays -1 when the pipes could not be made or the child did not exit by itself, which no
// expected code matches.
struct CommandRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Reads until the end of the pipe and closes it. The end comes only when every copy of the writing
// side is closed, so the parent must close its own copies first.
std::string Drain(int fd) {
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, size_t(n));
  ::close(fd);
  return got;
}

// --tdf with these words in a child process, as the command line runs it.
CommandRun TdfRun(std::vector<std::string> words) {
  CommandRun run;
  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return run;
  // Text still buffered at the fork would be copied into the child and could then turn up in the
  // captured output.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::close(out[0]);
    ::close(err[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The command gets the words alone, with no program name before them. The child leaves by
    // _exit, so it never runs the rest of the tests or the exit handlers; stdio buffers are not
    // flushed either, so the command must do that itself.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    ::_exit(TdfCommand(int(argv.size()), argv.data()));
  }
  ::close(out[1]);
  ::close(err[1]);
  // Both pipes are emptied before the wait: a child blocked on a full pipe would never end.
  run.out = Drain(out[0]);
  run.err = Drain(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
  return run;
}

// "AB" in the colour font as a file holds it: cleaned as a save cleans,
// the gap and the cell under B's single row light grey spaces.
Canvas ColourAB() {
  return Expected(4, 2,
                  {{0, 0, 'X', 0x1E},
                   {1, 0, 'Y', 0x2F},
                   {2, 0, ' ', 0x07},
                   {3, 0, '#', 0x0A},
                   {0, 1, 'Z', 0x4C},
                   {1, 1, 'W', 0x07},
                   {2, 1, ' ', 0x07},
                   {3, 1, ' ', 0x07}});
}

// The top left of a canvas read back, for comparing with a hand-written one.
Canvas FirstLines(const Canvas& canvas, int columns, int lines) {
  // The source must have at least this many columns and lines. Copying goes line by line because a
  // line of the source may be longer than one of the corner.
  Canvas corner = BlankCanvas(columns, lines);
  for (int line = 0; line < lines; ++line) {
    std::copy_n(CanvasLine(canvas, line), corner.LineBytes(), CanvasLine(corner, line));
  }
  return corner;
}

TEST(TdfCommand, TheTextOnStandardOutputReadsBackAsTheDrawnCells) {
  TempDir dir;
  WriteBytes(dir.File("two.tdf"), kHead + Record("LINES", 0, 0, kOutlineGlyphs) +
                                      Record("COLOURS", 2, 1, kColourGlyphs));
  // The number after the colon counts fonts from 1. The LINES font holds only an O, so choosing it
  // by mistake could not draw AB.
  CommandRun run = TdfRun({dir.File("two.tdf:2"), "AB"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  WriteBytes(dir.File("ab.ans"), run.out);
  Document document;
  std::string notice;
  ASSERT_EQ(ReadArtFile(document, dir.path().string() + "/", "ab.ans", notice), 0);
  EXPECT_EQ(Cells(FirstLines(document.canvas, 4, 2)), Cells(ColourAB()));
  // Line 2 of what was read is blank: the text is two lines tall.
  EXPECT_EQ(CanvasCell(document.canvas, 0, 2)[0], ' ');
}

TEST(TdfCommand, OutWritesTheCellsInTheFormatOfItsExtension) {
  TempDir dir;
  WriteBytes(dir.File("c.tdf"), ColourFile());
  CommandRun run = TdfRun({dir.File("c.tdf"), "AB", "--out", dir.File("x.bin")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // Four columns wide: the file's record says so.
  Document document;
  std::string notice;
  ASSERT_EQ(ReadArtFile(document, dir.path().string() + "/", "x.bin", notice), 0);
  // Two columns for A, one apart and one for B: the spacing after the last letter is not part of
  // the file.
  EXPECT_EQ(document.canvas.columns, 4);
  EXPECT_EQ(Cells(FirstLines(document.canvas, 4, 2)), Cells(ColourAB()));
}

TEST(TdfCommand, FailuresAreToldAndEndTheCommand) {
  TempDir dir;
  WriteBytes(dir.File("c.tdf"), ColourFile());
  // 240 bytes keep the head and the whole record but only 7 of the block's 17 bytes.
  WriteBytes(dir.File("bad.tdf"), ColourFile().substr(0, 240));
  const std::string c = dir.File("c.tdf");
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string err;  // where the message begins, after "cellsmith: "
  };
  // Code 1 is for a font or text that cannot be used, code 2 for a command line that is refused,
  // including an output that would overwrite the font or has a format that is not written.
  const Case cases[] = {
      {{dir.File("bad.tdf"), "AB"}, 1, dir.File("bad.tdf") + ": damaged, or not of its format"},
      {{dir.File("none.tdf"), "AB"}, 1, dir.File("none.tdf") + ": "},
      {{c + ":2", "AB"}, 1, c + ": no font 2 in the file (it holds 1)"},
      {{c + ":0", "AB"}, 1, c + ": no font 0 in the file"},
      {{c, ""}, 1, "the text to draw is empty"},
      {{c, "~~"}, 1, c + ": the font \"COLOURS\" has none of the text's letters"},
      {{c, "AB", "--out", c}, 2, "the text would replace"},
      {{c, "AB", "--out", dir.File("x.adf")},
       2,
       dir.File("x.adf") + ": ADF files are read, not written"},
      {{c}, 2, "Usage: cellsmith --tdf"},
      {{c, "A", "B"}, 2, "unexpected argument 'B'"},
      {{c, "A", "--colour"}, 2, "unknown option '--colour'"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.words.back());
    CommandRun run = TdfRun(k.words);
    EXPECT_EQ(run.code, k.code);
    EXPECT_EQ(run.out, "");
    // The prefix is 11 characters long and is taken off only where it is present. Only the
    // beginning is compared, so the system's own wording for a missing file does not matter.
    std::string err = run.err.rfind("cellsmith: ", 0) == 0 ? run.err.substr(11) : run.err;
    EXPECT_EQ(err.substr(0, k.err.size()), k.err) << run.err;
  }
  // One case named the font file as its own output; it must still hold the same bytes.
  EXPECT_EQ(ReadBytes(c), ColourFile());
}

// Help that was asked for is a success on standard output, unlike the usage text for a missing
// argument, which goes to standard error with code 2.
TEST(TdfCommand, HelpGoesToStandardOutput) {
  CommandRun run = TdfRun({"--help"});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("--out FILE"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace cellsmith
