// The Art text tool in the editor and its font dialog.
#include "cellsmith/edit/art_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cellsmith/app/command_line.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/tdf_font.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"
#include "tests/cellsmith/tdf_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::RowText;
using testing::RunEditorWith;
using testing::Script;
using testing::TdfRecord;

// Screen rows of the font dialog's list (0-based) and where its text begins.
constexpr int kFirstListRow = 4;
constexpr size_t kListColumn = 6;

// One file of three fonts: outline, colour (spacing 1), block.
std::string ThreeFonts() {
  return testing::kTdfHead + TdfRecord("LINES", 0, 0, testing::kOutlineGlyphs) +
         TdfRecord("COLOURS", 2, 1, testing::kColourGlyphs) +
         TdfRecord("BLOCKS", 1, 0, testing::kBlockGlyphs);
}

// A user's fonts folder of its own for each test, and no --fonts folders
// left from another.
struct FontFolders {
  testing::TempDir data;
  testing::VariableFor xdg{"XDG_DATA_HOME", data.path().c_str()};
  std::string fonts = data.File("cellsmith/fonts");
  FontFolders() {
    std::filesystem::create_directories(fonts);
    EditorWorkspace().session.fontFolders.clear();
  }
  ~FontFolders() { EditorWorkspace().session.fontFolders.clear(); }
  void Put(const std::string& name, const std::string& bytes) {
    testing::WriteBytes(fonts + "/" + name, bytes);
  }
};

struct HandCell {
  int column;
  int line;
  uint8_t character;
  uint8_t attribute;
};

// The canvas's top left as "character/attribute" lines, so a failure shows
// where it differs; a fresh editor's cells are 00/07.
std::string Corner(const Canvas& canvas, int columns, int lines) {
  std::string out;
  char cell[16];
  for (int line = 0; line < lines; ++line) {
    for (int column = 0; column < columns; ++column) {
      const uint8_t* at = CanvasCell(canvas, column, line);
      std::snprintf(cell, sizeof cell, "%02X/%02X ", at[0], at[1]);
      out += cell;
    }
    out += "\n";
  }
  return out;
}

std::string Expected(int columns, int lines, const std::vector<HandCell>& cells) {
  Canvas canvas = BlankCanvas(columns, lines);
  for (int line = 0; line < lines; ++line) {
    for (int column = 0; column < columns; ++column) CanvasCell(canvas, column, line)[0] = 0;
  }
  for (const HandCell& c : cells) {
    CanvasCell(canvas, c.column, c.line)[0] = c.character;
    CanvasCell(canvas, c.column, c.line)[1] = c.attribute;
  }
  return Corner(canvas, columns, lines);
}

// From column 1 of line 1: the cursor stands there, the Draw dialog's A
// asks for a font, Down and Enter take the second of the file, COLOURS.
Script ColoursFromColumnOne() {
  return Script{}
      .Ext(ScanCode::Right)
      .Ext(ScanCode::Down)
      .Ext(ScanCode::AltD)
      .Keys("a")
      .Ext(ScanCode::Down)
      .Keys("\r");
}

// The colour font's A at column 1 and its B a column after it, each in its
// own colours.
const std::vector<HandCell> kA = {
    {1, 1, 'X', 0x1E}, {2, 1, 'Y', 0x2F}, {1, 2, 'Z', 0x4C}, {2, 2, 'W', 0x07}};
std::vector<HandCell> AB() {
  std::vector<HandCell> cells = kA;
  cells.push_back({4, 1, '#', 0x0A});
  return cells;
}

TEST(ArtText, LettersOfAColourFontAreDrawnAtTheCursorAndTakenBack) {
  FontFolders folders;
  folders.Put("set.tdf", ThreeFonts());
  struct Case {
    const char* what;
    Script keys;
    std::vector<HandCell> cells;
    int column;  // the cursor's afterwards, on line 1
    size_t steps;
  };
  const Case cases[] = {
      // B goes past A's two columns and the font's spacing; the cursor past B.
      {"AB", Script{}.Keys("AB"), AB(), 6, 2},
      {"AB, Backspace", Script{}.Keys("AB\b"), kA, 4, 3},
      {"one Alt+Z takes one letter back", Script{}.Keys("AB").Ext(ScanCode::AltZ), kA, 4, 1},
      {"a Backspace is undone as a step", Script{}.Keys("AB\b").Ext(ScanCode::AltZ), AB(), 6, 2},
      // Once B is undone, A is the letter the cursor stands after.
      {"Backspace after an undo", Script{}.Keys("AB").Ext(ScanCode::AltZ).Keys("\b"), {}, 1, 2},
      {"lower case as capitals, Esc leaves the tool",
       Script{}.Keys("a\x1b"
                     "b"),
       {{1, 1, 'X', 0x1E},
        {2, 1, 'Y', 0x2F},
        {1, 2, 'Z', 0x4C},
        {2, 2, 'W', 0x07},
        {4, 1, 'b', 0x07}},
       5,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunEditorWith(testing::Join({ColoursFromColumnOne(), c.keys}));
    EXPECT_EQ(Corner(testing::Doc().canvas, 8, 4), Expected(8, 4, c.cells));
    EXPECT_EQ(testing::Session().cursor.column, c.column);
    EXPECT_EQ(testing::Session().cursor.line, 1);
    EXPECT_EQ(HistorySize(testing::Doc()).undoSteps, c.steps);
  }
}

TEST(ArtText, BlockAndOutlineFontsDrawInTheCurrentColour) {
  FontFolders folders;
  folders.Put("set.tdf", ThreeFonts());
  // Blinking red on cyan, then the third font (BLOCKS) and A; then the
  // first (LINES) from the Draw dialog's O, and O.
  RunEditorWith(testing::Join({testing::BlinkingRedOnCyan(), Script{}
                                                                 .Ext(ScanCode::AltD)
                                                                 .Keys("a")
                                                                 .Ext(ScanCode::End)
                                                                 .Keys("\rA")
                                                                 .Ext(ScanCode::AltD)
                                                                 .Keys("o")
                                                                 .Ext(ScanCode::Home)
                                                                 .Keys("\rO")}));
  const uint8_t a = 0xB4;
  // A is three wide with no spacing; O's box follows at column 3, its
  // inside a space.
  EXPECT_EQ(Corner(testing::Doc().canvas, 7, 4), Expected(7, 4,
                                                          {{0, 0, 0xDB, a},
                                                           {1, 0, 0xDC, a},
                                                           {2, 0, 0xDB, a},
                                                           {0, 1, 0xDB, a},
                                                           {1, 1, ' ', a},
                                                           {3, 0, 0xDA, a},
                                                           {4, 0, 0xC4, a},
                                                           {5, 0, 0xBF, a},
                                                           {3, 1, 0xB3, a},
                                                           {4, 1, ' ', a},
                                                           {5, 1, 0xB3, a},
                                                           {3, 2, 0xC0, a},
                                                           {4, 2, 0xC4, a},
                                                           {5, 2, 0xD9, a}}));
  EXPECT_EQ(testing::Session().cursor.column, 6);
  EXPECT_EQ(testing::Session().draw.tool, DrawTool::kArtText);
}

// A letter wider than the canvas has left is cut at its edge; the cursor
// stops at the last column, and Backspace puts back what was there.
TEST(ArtText, ALetterAtTheEdgeIsCutAndTakenBackWhole) {
  FontFolders folders;
  folders.Put("set.tdf", ThreeFonts());
  RunEditorWith(Script{}
                    .Ext(ScanCode::End)
                    .Keys("q")
                    .Ext(ScanCode::AltD)
                    .Keys("a")
                    .Ext(ScanCode::Down)
                    .Keys("\r")
                    .Ext(ScanCode::End)
                    .Keys("A"));
  const Canvas& canvas = testing::Doc().canvas;
  EXPECT_EQ(CanvasCell(canvas, 79, 0)[0], 'X');
  EXPECT_EQ(CanvasCell(canvas, 79, 1)[0], 'Z');
  EXPECT_EQ(CanvasCell(canvas, 0, 1)[0], 0) << "nothing wraps to the next line";
  EXPECT_EQ(testing::Session().cursor.column, 79);
  RunEditorWith(Script{}
                    .Ext(ScanCode::End)
                    .Keys("q")
                    .Ext(ScanCode::AltD)
                    .Keys("a")
                    .Ext(ScanCode::Down)
                    .Keys("\r")
                    .Ext(ScanCode::End)
                    .Keys("A\b"));
  EXPECT_EQ(CanvasCell(testing::Doc().canvas, 79, 0)[0], 'q');
  EXPECT_EQ(CanvasCell(testing::Doc().canvas, 79, 1)[0], 0);
}

std::string ListRow(int i) { return RowText(kFirstListRow + i).substr(kListColumn); }

TEST(FontDialog, ListsTheFontsOfEachFolderWithTheirNamesAndTypes) {
  FontFolders folders;
  testing::TempDir more;
  testing::WriteBytes(more.File("set.tdf"), ThreeFonts());
  testing::WriteBytes(more.File("one.TDF"), testing::ColourTdfFile());
  testing::WriteBytes(more.File("notes.txt"), "not a font");
  // A damaged file in the user's folder stops none of the others.
  folders.Put("bad.tdf", testing::ColourTdfFile().substr(0, 100));
  EditorWorkspace().session.fontFolders = {more.path().string()};
  RunEditorWith(Script{}.Ext(ScanCode::AltD).Keys("o"));
  EXPECT_EQ(RowText(kFirstListRow - 1).substr(kListColumn, 27), "Font          Type     File");
  const char* const rows[] = {
      "bad.tdf: damaged, or not of its format", "COLOURS       colour   one.TDF",
      "LINES         outline  set.tdf:1",       "COLOURS       colour   set.tdf:2",
      "BLOCKS        block    set.tdf:3",
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ListRow(i).substr(0, std::string(rows[i]).size()), rows[i]) << i;
  }
  EXPECT_EQ(ListRow(5).substr(0, 68).find_first_not_of(' '), std::string::npos) << ListRow(5);
  EXPECT_EQ(testing::Session().draw.tool, DrawTool::kType);
}

TEST(FontDialog, TheChosenFontIsPreviewedAndEnterOnADamagedFileTakesNothing) {
  FontFolders folders;
  folders.Put("bad.tdf", "\x13TheDraw FONTS file\x1A");
  folders.Put("c.tdf", testing::ColourTdfFile());
  // Enter on the damaged file leaves the dialog open; Down shows the
  // colour font's A and B in the preview (screen row 11, column 6).
  RunEditorWith(Script{}.Ext(ScanCode::AltD).Keys("o\r").Ext(ScanCode::Down));
  EXPECT_EQ(RowText(11).substr(kListColumn, 4), "XY #");
  EXPECT_EQ(platform::headless::AttrAt(11, 6), 0x1E);
  EXPECT_EQ(RowText(12).substr(kListColumn, 2), "ZW");
  EXPECT_FALSE(testing::Session().draw.artText.fontChosen);
  RunEditorWith(Script{}.Ext(ScanCode::AltD).Keys("o\r").Ext(ScanCode::Down).Keys("\r"));
  EXPECT_TRUE(testing::Session().draw.artText.fontChosen);
  EXPECT_EQ(testing::Session().draw.artText.font.name, "COLOURS");
  EXPECT_EQ(testing::Session().draw.tool, DrawTool::kArtText);
  // Alt+H lists the tool's own keys.
  RunEditorWith(
      Script{}.Ext(ScanCode::AltD).Keys("o\r").Ext(ScanCode::Down).Keys("\r").Ext(ScanCode::AltH));
  EXPECT_NE(RowText(1).find("Keys writing Art text:"), std::string::npos) << RowText(1);
  EXPECT_NE(testing::ScreenGlyphs(3, 8).find("take the last letter back"), std::string::npos)
      << testing::ScreenGlyphs(3, 8);
}

TEST(FontDialog, WithoutFontsItSaysWhereToPutThem) {
  FontFolders folders;
  RunEditorWith(Script{}.Ext(ScanCode::AltD).Keys("a"));
  EXPECT_NE(ListRow(0).find("No fonts found"), std::string::npos) << ListRow(0);
  EXPECT_NE(ListRow(1).find(folders.fonts), std::string::npos) << ListRow(1);
  EXPECT_NE(ListRow(2).find("--fonts DIR"), std::string::npos) << ListRow(2);
  // Leaving it takes no tool.
  RunEditorWith(Script{}
                    .Ext(ScanCode::AltD)
                    .Keys("a\x1b"
                          "A"));
  EXPECT_EQ(testing::Session().draw.tool, DrawTool::kType);
  EXPECT_EQ(testing::CanvasGlyphs(0), "A");
}

TEST(FontDialog, FontsFoldersComeFromTheCommandLine) {
  CommandLine line;
  const char* argv[] = {"cellsmith", "--fonts", "a", "--fonts=b", "art.ans"};
  const char* culprit = nullptr;
  ASSERT_EQ(ParseCommandLine(5, argv, line, culprit), platform::CommandLineError::kNone);
  EXPECT_EQ(line.fontFolders, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(line.file, "art.ans");
}

}  // namespace
}  // namespace cellsmith
