#include "cellsmith/formats/ansi_reader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/formats/ansi_writer.h"
#include "cellsmith/formats/sauce.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using testing::CanvasLineText;
using testing::NumberedLines;
using testing::TempDir;

// A canvas line's characters without the trailing blanks.
std::string LineText(int line) {
  std::string text = CanvasLineText(line);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// What a watcher was shown of a load: its steps in order, the load screen's
// size, and the load screen as the load started, as it was first drawn and
// as it ended.
struct Shown {
  std::vector<PlayStep> steps;
  int columns = 0;
  int rows = 0;
  std::vector<uint8_t> atStart;
  std::vector<uint8_t> firstDrawn;
  std::vector<uint8_t> atEnd;
};

void Record(void* context, PlayStep step, const uint8_t* cells, int columns, int rows) {
  Shown& shown = *static_cast<Shown*>(context);
  std::vector<uint8_t> now(cells, cells + size_t(columns) * size_t(rows) * 2);
  if (step == PlayStep::kStart) shown.atStart = now;
  if (step == PlayStep::kDrawn && shown.firstDrawn.empty()) shown.firstDrawn = now;
  if (step == PlayStep::kEnd) shown.atEnd = now;
  shown.steps.push_back(step);
  shown.columns = columns;
  shown.rows = rows;
}

// A load screen row's characters without the trailing blanks.
std::string RowText(const std::vector<uint8_t>& cells, int columns, int row) {
  std::string text;
  for (int column = 0; column < columns; ++column) {
    text += char(cells[(size_t(row) * size_t(columns) + size_t(column)) * 2]);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

class AnsiReader : public ::testing::Test {
 protected:
  // Loads bytes as a file's content into a blank canvas.
  int Load(const std::string& bytes, const PlayWatcher* watcher = nullptr) {
    std::string path = dir_.File("art.ans");
    testing::WriteBytes(path, bytes);
    testing::Doc().canvas = BlankCanvas();
    return LoadAnsi(testing::Doc(), path, watcher);
  }
  // Loads bytes as Load does and returns what a watcher was shown of it.
  Shown LoadWatched(const std::string& bytes, int screenColumns = kCanvasColumns) {
    Shown shown;
    PlayWatcher watcher{Record, &shown, screenColumns};
    EXPECT_EQ(Load(bytes, &watcher), 0);
    return shown;
  }
  // Plays one line onto a fresh load screen and returns the cell where a
  // following "*" landed, as row * 80 + column, and its attribute.
  struct Marker {
    int cell = -1;
    uint8_t attribute = 0;
  };
  Marker MarkerAfter(const std::string& sequences) {
    auto reader = StartAnsiReader(canvas_, true);
    PlayAnsiLine(reader, sequences + "*");
    for (int i = 0; i < 25 * 80; ++i) {
      if (reader.cells[size_t(i) * 2] == '*') return Marker{i, reader.cells[size_t(i) * 2 + 1]};
    }
    return Marker{};
  }
  // The cursor position after a line of sequences, as row * 80 + column.
  int PositionAfter(const std::string& sequences) {
    auto reader = StartAnsiReader(canvas_, true);
    PlayAnsiLine(reader, sequences + "\x1b[s");
    return reader.savedRow * 80 + reader.savedColumn;
  }

  Canvas canvas_ = BlankCanvas();
  TempDir dir_;
};

// The last screen's top row tells how many rows scrolled into the canvas.
TEST_F(AnsiReader, TwentyFiveLinesFillTheScreenAndATwentySixthScrolls) {
  Shown shown = LoadWatched(NumberedLines(25));
  EXPECT_EQ(RowText(shown.atEnd, 80, 0), "L000");
  EXPECT_EQ(LineText(24), "L024");
  EXPECT_EQ(CanvasLineText(25), std::string(80, '\0'));

  shown = LoadWatched(NumberedLines(26));
  EXPECT_EQ(RowText(shown.atEnd, 80, 0), "L001");
  EXPECT_EQ(LineText(0), "L000");
  EXPECT_EQ(LineText(25), "L025");
}

TEST_F(AnsiReader, FullLineOnTheLastRowLeavesABlankRowUnlessCursorUpFollows) {
  std::string full = NumberedLines(24) + std::string(80, 'X') + "\r\n";
  ASSERT_EQ(Load(full + "N"), 0);
  EXPECT_EQ(LineText(24), std::string(80, 'X'));
  EXPECT_EQ(LineText(25), "");
  EXPECT_EQ(LineText(26), "N");

  ASSERT_EQ(Load(full + "\x1b[AN"), 0);
  EXPECT_EQ(LineText(24), std::string(80, 'X'));
  EXPECT_EQ(LineText(25), "N");
}

TEST_F(AnsiReader, ClearScreenDiscardsWhatHasNotScrolledOff) {
  ASSERT_EQ(Load("AAA\r\nBBB\r\n\x1b[2JCCC"), 0);
  EXPECT_EQ(LineText(0), "CCC");
  EXPECT_EQ(LineText(1), "");
}

struct MoveCase {
  const char* sequences;
  int row;
  int column;
};

TEST_F(AnsiReader, CursorMovesLandWhereExpected) {
  const MoveCase cases[] = {
      {"\x1b[5;5H\x1b[H", 0, 0},
      {"\x1b[5;5H\x1b[f", 0, 0},
      {"\x1b[5;5H\x1b[7H", 6, 0},
      {"\x1b[10;20H", 9, 19},
      {"\x1b[30;90f", 24, 79},
      {"\x1b[5;5H\x1b[0;0H", 0, 0},
      {"\x1b[5;5H\x1b[;5H", 0, 4},
      {"\x1b[5;5H\x1b[3;H", 2, 0},
      {"\x1b[5;5H\x1b[40000;1H", 0, 0},
      {"\x1b[21;1H\x1b[5;3A", 12, 0},
      {"\x1b[A", 0, 0},
      {"\x1b[21;1H\x1b[9B", 24, 0},
      {"\x1b[1;70H\x1b[20C", 0, 79},
      {"\x1b[1;5H\x1b[9D", 0, 0},
      {"\x1b[1;10H\x1b[D", 0, 8},
      {"\x1b[1;10H\x1b[0C", 0, 9},
      {"\x1b[3;4H\x1b[s\x1b[9;9H\x1b[u", 2, 3},
      {"ab\x1b[2K\x1b[?7h\x1b[5l", 0, 2},  // no effect
  };
  for (const MoveCase& c : cases) {
    EXPECT_EQ(PositionAfter(c.sequences), c.row * 80 + c.column) << "sequence " << c.sequences + 1;
  }
}

TEST_F(AnsiReader, WritingTheLastCellScrollsAndACutOffSequenceIsIgnored) {
  EXPECT_EQ(MarkerAfter("\x1b[25;80H").cell, 23 * 80 + 79);
  ASSERT_EQ(Load("ab\x1b[12\r\ncd"), 0);
  EXPECT_EQ(LineText(0), "ab");
  EXPECT_EQ(LineText(1), "cd");
}

TEST_F(AnsiReader, GraphicRenditionSetsTheTextAttribute) {
  const struct {
    const char* sequences;
    uint8_t attribute;
  } cases[] = {
      {"\x1b[1;33;44m", 30},   {"\x1b[31m", 4},          {"\x1b[5m", 135},      {"\x1b[1;m", 7},
      {"\x1b[7m\x1b[4;8m", 7}, {"\x1b[1;31m\x1b[0m", 7}, {"\x1b[47;30m", 0x70},
  };
  for (const auto& c : cases) {
    Marker marker = MarkerAfter(c.sequences);
    ASSERT_GE(marker.cell, 0);
    EXPECT_EQ(marker.attribute, c.attribute) << c.sequences + 1;
  }
}

TEST_F(AnsiReader, ParseNumberTakesTheDigitsOnly) {
  EXPECT_EQ(ParseNumber("12;"), 12);
  EXPECT_EQ(ParseNumber("?7"), 7);
  EXPECT_EQ(ParseNumber(""), 0);
  EXPECT_EQ(ParseNumber(";"), 0);
  EXPECT_EQ(ParseNumber("65537"), 1);
  EXPECT_EQ(ParseNumber("40000"), -25536);
}

TEST_F(AnsiReader, ControlZEndsTheFileMidLine) {
  ASSERT_EQ(Load("AB\x1a"
                 "CD\r\nEF"),
            0);
  EXPECT_EQ(LineText(0), "AB");
  EXPECT_EQ(LineText(1), "");
}

TEST_F(AnsiReader, LoneLineFeedEndsALineAndLoneCarriageReturnIsAGlyph) {
  ASSERT_EQ(Load("A\nB\r\nC\rD\n\tX"), 0);
  EXPECT_EQ(LineText(0), "A");
  EXPECT_EQ(LineText(1), "B");
  EXPECT_EQ(LineText(2), "C\rD");
  EXPECT_EQ(LineText(3), "\tX");
}

TEST_F(AnsiReader, LinesAcrossBlockBoundariesAreJoined) {
  std::string noOps;
  for (int i = 0; i < 4095; ++i) noOps += "\x1b[0m";
  // The CR LF of the first line straddles the first block boundary.
  ASSERT_EQ(Load("\x1b[s" + noOps + "\r\nB"), 0);
  EXPECT_EQ(LineText(0), "");
  EXPECT_EQ(LineText(1), "B");
  // A sequence straddles the boundary, and the line is longer than a block.
  ASSERT_EQ(Load("x" + noOps + "\x1b[0m\x1b[31mR"), 0);
  EXPECT_EQ(LineText(0), "xR");
  EXPECT_EQ(testing::DocCell(1, 0)[1], 4);
}

// A sequence cut by a block boundary right after its first parameter byte
// acts as it would whole. The cursor starts at row 10, column 10.
TEST_F(AnsiReader, ASequenceAcrossABlockBoundaryActsAsItWouldWhole) {
  std::string prefix = "\x1b[11;11H";
  for (int i = 0; i < 4091; ++i) prefix += "\x1b[0m";
  prefix += "\x1b[m\x1b[m\x1b[m";
  ASSERT_EQ(prefix.size() + 3, 16384u);
  const struct {
    const char* sequence;
    int row;
    int column;
    uint8_t attribute;
  } cases[] = {
      {"\x1b[5;3A", 2, 10, 7},     {"\x1b[3;2C", 10, 15, 7},  {"\x1b[4;9D", 10, 0, 7},
      {"\x1b[2;30B", 24, 10, 7},   {"\x1b[40000B", 0, 10, 7},  // -25536 after the 16-bit reduction
      {"\x1b[;20H", 0, 19, 7},     {"\x1b[7;;f", 6, 0, 7},    {"\x1b[1;33;44m", 10, 10, 0x1E},
      {"\x1b[5;0;32m", 10, 10, 2}, {"\x1b[?7h", 10, 10, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sequence + 1);
    ASSERT_EQ(Load(prefix + c.sequence + "*"), 0);
    EXPECT_EQ(testing::DocCell(c.column, c.row)[0], '*');
    EXPECT_EQ(testing::DocCell(c.column, c.row)[1], c.attribute);
  }
}

// A file restoring a position it never saved goes to the top left, whatever
// the file loaded before it saved.
TEST_F(AnsiReader, EveryLoadStartsWithoutASavedPosition) {
  ASSERT_EQ(Load("\x1b[3;4H\x1b[s"), 0);
  ASSERT_EQ(Load("\x1b[u*"), 0);
  EXPECT_EQ(LineText(0), "*");
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), 0);
}

// The canvas grows with the art past a new canvas's 400 lines.
TEST_F(AnsiReader, TallFilesGrowTheCanvas) {
  ASSERT_EQ(Load(NumberedLines(450)), 0);
  EXPECT_EQ(LineText(0), "L000");
  EXPECT_EQ(LineText(399), "L399");
  EXPECT_EQ(LineText(449), "L449");
  EXPECT_EQ(testing::Doc().canvas.lines, 450);
  // 385 rows scroll off; the last screen follows them.
  Shown shown = LoadWatched(NumberedLines(410));
  EXPECT_EQ(RowText(shown.atEnd, 80, 0), "L385");
  EXPECT_EQ(LineText(409), "L409");
  EXPECT_EQ(testing::Doc().canvas.lines, 410);
}

TEST_F(AnsiReader, VeryLongTextRunDropsCellsBelowTheHiddenRow) {
  ASSERT_EQ(Load(std::string(5000, 'x') + "\r\nEND"), 0);
  // Rows 0-25 of the load screen take 2080 cells of the run and the rest is
  // dropped; all 26 rows reach the canvas.
  EXPECT_EQ(LineText(0), std::string(80, 'x'));
  EXPECT_EQ(LineText(25), std::string(80, 'x'));
  EXPECT_EQ(LineText(26), "END");
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), 26);
}

// Runs fn in a child process whose address space may grow by only
// `headroom` bytes; its answer (0 for success) is the child's exit code.
int InChildWithMemoryLimit(size_t headroom, int (*fn)(const std::string&),
                           const std::string& path) {
  pid_t pid = fork();
  if (pid == 0) {
    long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1) _exit(90);
    std::fclose(statm);
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + headroom;
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(91);
    _exit(fn(path));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// However long a line, the reader needs no more memory for it: a line of a
// quarter of a gigabyte, or an escape sequence of 8 MB, loads in a process
// that may grow by 8 MB, and lands where the rules put it.
TEST_F(AnsiReader, LinesOfAnyLengthLoadInBoundedMemory) {
  constexpr size_t kHeadroom = size_t(8) << 20;
  // 256 MB of byte 0 without a line end (a sparse file: no disk is used),
  // then a line "END".
  std::string path = dir_.File("long.ans");
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fseeko(f, off_t(256) << 20, SEEK_SET), 0);
    std::fputs("\r\nEND", f);
    std::fclose(f);
  }
  int answer = InChildWithMemoryLimit(
      kHeadroom,
      [](const std::string& file) {
        testing::Doc().canvas = BlankCanvas();
        if (LoadAnsi(testing::Doc(), file) != 0) return 1;
        // The run fills rows 0-25 and scrolls once as it ends; the line end
        // and the next line's start scroll again.
        if (testing::DocCell(79, 25)[0] != 0 || testing::DocCell(79, 25)[1] != 7) return 2;
        return LineText(26) == "END" ? 0 : 3;
      },
      path);
  EXPECT_EQ(answer, 0);

  // ESC "[" and four million parameters "2;", then "B": each moves down
  // 2 rows, held at row 24, where the "R" after it lands.
  std::string sequence = "\x1b[";
  for (int i = 0; i < (1 << 22); ++i) sequence += "2;";
  sequence += "BR";
  testing::WriteBytes(path, sequence);
  sequence = std::string();
  answer = InChildWithMemoryLimit(
      kHeadroom,
      [](const std::string& file) {
        testing::Doc().canvas = BlankCanvas();
        if (LoadAnsi(testing::Doc(), file) != 0) return 1;
        return LineText(24) == "R" && LastUsedLine(testing::Doc().canvas) == 24 ? 0 : 2;
      },
      path);
  EXPECT_EQ(answer, 0);
  std::filesystem::remove(path);
}

TEST_F(AnsiReader, EmptyFileAndMissingFile) {
  ASSERT_EQ(Load(""), 0);
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), -1);
  EXPECT_EQ(LoadAnsi(testing::Doc(), dir_.File("missing.ans")), ENOENT);
}

// Draws a few lines in many colours, with blank runs of every length.
void DrawSampleArt() {
  testing::Doc().canvas = BlankCanvas();
  for (int line = 0; line < 30; ++line) {
    for (int column = 0; column < 80 - line % 3; ++column) {
      int k = line * 7 + column;
      uint8_t character = uint8_t((k % 11 < 4) ? ' ' : 33 + k % 200);
      testing::SetCell(column, line, character, uint8_t(1 + (k * 37) % 127));
    }
  }
  testing::SetCell(79, 40, 219, 0x1E);
}

TEST_F(AnsiReader, WhatTheWriterWritesReadsBackToTheSameText) {
  DrawSampleArt();
  NormalizeCells(testing::Doc().canvas);
  std::string written = EncodeAnsi(testing::Doc().canvas);
  ASSERT_EQ(Load(written), 0);
  NormalizeCells(testing::Doc().canvas);
  EXPECT_EQ(LastUsedLine(testing::Doc().canvas), 40);
  EXPECT_EQ(EncodeAnsi(testing::Doc().canvas), written);
}

SauceRecord WidthRecord(uint16_t columns) {
  SauceRecord record;
  record.dataType = kSauceCharacterData;
  record.fileType = kSauceAnsiFile;
  record.tinfo1 = columns;
  return record;
}

// A watcher is shown the load screen as the load starts, after every line
// end and every block, and as it ends; the load is the same whether anybody
// watches it or not. A load screen as wide as the watcher's text screen
// starts as that screen clears, any other empty, as an unwatched one does
// unless it is 80 wide; cells the file never writes reach the canvas so.
TEST_F(AnsiReader, AWatcherSeesTheLoadScreenThatTheCanvasIsFilledFrom) {
  std::string wide = "AB\r\nCD\x1a" + EncodeSauce(WidthRecord(160));
  const struct {
    const char* name;
    std::string bytes;
    int screenColumns;     // the watcher's text screen
    int columns;           // the load screen's
    bool cleared;          // it starts as spaces in light grey, else all zeros
    int drawn;             // line ends and blocks
    const char* firstRow;  // its top row when it is first drawn
    int scrolled;          // rows scrolled into the canvas
  } cases[] = {
      {"80 columns", "AB\r\nCD", 80, 80, true, 2, "AB", 0},
      {"160 columns by the record", wide, 80, 160, false, 2, "AB", 0},
      {"160 columns on a screen as wide", wide, 160, 160, true, 2, "AB", 0},
      {"a clear screen", "AAA\r\nBBBB\x1b[2J\r\nCCC", 80, 80, true, 3, "AAA", 0},
      {"300 lines", NumberedLines(300), 80, 80, true, 301, "L000", 275},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shown shown = LoadWatched(c.bytes, c.screenColumns);
    const Canvas& canvas = testing::Doc().canvas;
    ASSERT_EQ(canvas.columns, c.columns);
    std::vector<PlayStep> steps(size_t(c.drawn) + 2, PlayStep::kDrawn);
    steps.front() = PlayStep::kStart;
    steps.back() = PlayStep::kEnd;
    EXPECT_EQ(shown.steps, steps);
    EXPECT_EQ(shown.columns, c.columns);
    EXPECT_EQ(shown.rows, kLoadScreenRows);
    std::vector<uint8_t> start(size_t(kLoadScreenRows) * size_t(c.columns) * 2, 0);
    for (size_t i = 0; c.cleared && i < start.size(); i += 2) {
      start[i] = ' ';
      start[i + 1] = 7;
    }
    EXPECT_TRUE(shown.atStart == start) << "the load screen as it started";
    ASSERT_FALSE(shown.firstDrawn.empty());
    EXPECT_EQ(RowText(shown.firstDrawn, c.columns, 0), c.firstRow);
    ASSERT_EQ(shown.atEnd.size(), start.size());
    for (int row = 0; row < kAnsiScreenRows; ++row) {
      EXPECT_EQ(0, std::memcmp(shown.atEnd.data() + size_t(row) * size_t(canvas.LineBytes()),
                               CanvasLine(canvas, c.scrolled + row), size_t(canvas.LineBytes())))
          << "row " << row;
    }
    // The end of line 0 was never written.
    EXPECT_EQ(CanvasCell(canvas, c.columns - 1, 0)[0], start[0]);
    EXPECT_EQ(CanvasCell(canvas, c.columns - 1, 0)[1], start[1]);
    if (c.cleared != (c.columns == kCanvasColumns)) continue;
    Canvas watched = canvas;
    ASSERT_EQ(Load(c.bytes), 0);
    EXPECT_TRUE(testing::Doc().canvas == watched);
  }
}

TEST(AnsiReaderOnRealFiles, EveryFileLoadsAndReloadsStably) {
  const char* root = std::getenv("ARTKIT_TESTDATA");
  std::filesystem::path dir = root ? std::filesystem::path(root) / "ansi" : "";
  if (!root || !std::filesystem::is_directory(dir)) GTEST_SKIP() << "no sample art";
  TempDir temp;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    testing::Doc().canvas = BlankCanvas();
    ASSERT_EQ(LoadAnsi(testing::Doc(), entry.path().string()), 0) << entry.path();
    NormalizeCells(testing::Doc().canvas);
    EXPECT_GE(LastUsedLine(testing::Doc().canvas), 0) << entry.path();
    // Glyphs that the text format cannot carry (line ends, Ctrl-Z, ESC) aside,
    // writing and reading again changes nothing.
    // Nor does it carry bit 7.
    for (int i = 0; i < testing::kCanvasBytes; i += 2) {
      uint8_t& c = testing::Doc().canvas.bytes.data()[i];
      if (c == 10 || c == 13 || c == 26 || c == 27) c = '.';
      testing::Doc().canvas.bytes.data()[i + 1] &= 0x7F;
    }
    NormalizeCells(testing::Doc().canvas);
    std::string first = EncodeAnsi(testing::Doc().canvas);
    std::string path = temp.File("again.ans");
    testing::WriteBytes(path, first);
    testing::Doc().canvas = BlankCanvas();
    ASSERT_EQ(LoadAnsi(testing::Doc(), path), 0);
    NormalizeCells(testing::Doc().canvas);
    EXPECT_EQ(EncodeAnsi(testing::Doc().canvas), first) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace cellsmith

namespace cellsmith {
namespace {

class AnsiDirectColours : public AnsiReader {};

// 24-bit and 256-colour SGR colours land on the nearest of the 16; the
// numbers inside them are never taken for renditions of their own.
TEST_F(AnsiDirectColours, GoToTheNearestOfTheSixteen) {
  const struct {
    const char* sequence;
    uint8_t attribute;
  } cases[] = {
      {"\x1b[38;2;250;80;90m", 0x0C},    // near bright red: bold red
      {"\x1b[38;2;0;0;160m", 0x01},      // near blue
      {"\x1b[48;2;0;170;0m", 0x27},      // green background, grey stays
      {"\x1b[48;2;255;255;255m", 0xF7},  // bright white background: bit 7
      {"\x1b[1;38;2;5;1;30m", 0x00},     // nearly black: bold goes with it
      {"\x1b[38;2;1;5;30;44m", 0x10},    // 1 and 5 are components, 44 follows
      {"\x1b[38;5;196m", 0x04},          // cube red: nearer the dark red
      {"\x1b[38;5;4;48;5;232m", 0x01},   // colour 4 is blue; 232 a near black
      {"\x1b[38;5;9m", 0x0C},            // the bright 16 by number
      {"\x1b[38;2;300;0;0m", 0x04},      // a component past 255 taken as 255
  };
  for (const auto& c : cases) {
    Marker marker = MarkerAfter(c.sequence);
    EXPECT_EQ(marker.cell, 0) << c.sequence + 1;
    EXPECT_EQ(int(marker.attribute), int(c.attribute)) << c.sequence + 1;
  }
}

}  // namespace
}  // namespace cellsmith
