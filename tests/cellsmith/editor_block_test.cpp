#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::CharAt;
using platform::headless::RowText;
using testing::BlinkingRedOnCyan;
using testing::RunEditorWith;
using testing::Script;

// A cell as the tests write it: the character, then the attribute.
struct Cell2 {
  uint8_t character;
  uint8_t attribute;
  bool operator==(const Cell2&) const = default;
};

Cell2 At(int column, int line) {
  return Cell2{testing::DocCell(column, line)[0], testing::DocCell(column, line)[1]};
}

// The picture every case starts from, typed in light grey: "abc" over "def"
// over "ghi" in the upper left corner and "xyz" over "uvw" in the lower
// right one (columns 77-79, lines 398-399), with a left half block (F7) after
// "abc" and an upper half block (F5) under "g".
Script Picture() {
  Script script;
  script.Keys("abc").Ext(ScanCode::F7).Keys("\rdef\rghi\r").Ext(ScanCode::F5);
  script.Ext(ScanCode::CtrlEnd).Ext(ScanCode::Up).Ext(ScanCode::End);
  for (int i = 0; i < 2; ++i) script.Ext(ScanCode::Left);
  script.Keys("xyz").Ext(ScanCode::Down);
  for (int i = 0; i < 2; ++i) script.Ext(ScanCode::Left);
  script.Keys("uvw").Ext(ScanCode::CtrlHome).Ext(ScanCode::Home);
  return script;
}

Script Moves(std::initializer_list<std::pair<ScanCode, int>> moves) {
  Script script;
  for (auto [code, n] : moves) testing::Repeat(script, code, n);
  return script;
}

Script Then(const Script& script, const Script& more) { return testing::Join({script, more}); }

struct ExpectedCell {
  int column;
  int line;
  Cell2 cell;
};

constexpr uint8_t kGrey = 7;
constexpr Cell2 kBlank{0, kGrey};
constexpr Cell2 kGreySpace{' ', kGrey};

Cell2 Grey(char c) { return Cell2{uint8_t(c), kGrey}; }

struct BlockCase {
  const char* what;
  Script keys;  // after the picture, from column 0 of line 0
  std::vector<ExpectedCell> expected;
};

TEST(EditorBlocks, CommandsAndPasteAtTheCanvasEdges) {
  Script blinkingRedOnCyan = BlinkingRedOnCyan();
  const BlockCase cases[] = {
      {"copy 2 x 2, paste in the middle",
       Then(Moves({{ScanCode::AltB, 1}, {ScanCode::Right, 1}, {ScanCode::Down, 1}}),
            Then(Script().Keys("c"),
                 Moves({{ScanCode::Down, 9}, {ScanCode::Right, 9}, {ScanCode::AltP, 1}}))),
       {{10, 10, Grey('a')},
        {11, 10, Grey('b')},
        {10, 11, Grey('d')},
        {11, 11, Grey('e')},
        {12, 10, kBlank},
        {0, 0, Grey('a')},
        {1, 1, Grey('e')}}},
      {"paste twice",
       Then(Moves({{ScanCode::AltB, 1}}), Then(Script().Keys("c"), Moves({{ScanCode::Down, 5},
                                                                          {ScanCode::AltP, 1},
                                                                          {ScanCode::Right, 1},
                                                                          {ScanCode::AltP, 1}}))),
       {{0, 5, Grey('a')}, {1, 5, Grey('a')}, {2, 5, kBlank}}},
      {"paste past column 79 and line 399 is cut off",
       Then(Moves({{ScanCode::AltB, 1}, {ScanCode::Right, 2}, {ScanCode::Down, 2}}),
            Then(Script().Keys("C"), Moves({{ScanCode::CtrlEnd, 1},
                                            {ScanCode::End, 1},
                                            {ScanCode::Up, 1},
                                            {ScanCode::Left, 1},
                                            {ScanCode::AltP, 1}}))),
       {{78, 398, Grey('a')},
        {79, 398, Grey('b')},
        {78, 399, Grey('d')},
        {79, 399, Grey('e')},
        {77, 398, Grey('x')},
        {77, 399, Grey('u')},
        {0, 0, Grey('a')}}},
      {"cut leaves light grey spaces, the paste brings the cells back",
       Then(Moves({{ScanCode::Right, 1},
                   {ScanCode::AltB, 1},
                   {ScanCode::Down, 1},
                   {ScanCode::Right, 1}}),
            Then(Script().Keys("m"), Moves({{ScanCode::Down, 4}, {ScanCode::AltP, 1}}))),
       {{1, 0, kGreySpace},
        {2, 0, kGreySpace},
        {1, 1, kGreySpace},
        {2, 1, kGreySpace},
        {0, 0, Grey('a')},
        {3, 0, Grey(char(221))},
        {2, 5, Grey('b')},
        {3, 6, Grey('f')}}},
      {"erase the lower right corner",
       Then(Moves({{ScanCode::CtrlEnd, 1},
                   {ScanCode::End, 1},
                   {ScanCode::AltB, 1},
                   {ScanCode::Up, 1},
                   {ScanCode::Left, 1}}),
            Script().Keys("E")),
       {{78, 398, kGreySpace},
        {79, 398, kGreySpace},
        {78, 399, kGreySpace},
        {79, 399, kGreySpace},
        {77, 398, Grey('x')},
        {77, 399, Grey('u')}}},
      {"fill keeps the characters",
       Then(blinkingRedOnCyan,
            Then(Moves({{ScanCode::AltB, 1}, {ScanCode::Down, 1}, {ScanCode::Right, 3}}),
                 Script().Keys("f"))),
       {{0, 0, Cell2{'a', 0xB4}},
        {3, 0, Cell2{221, 0xB4}},
        {3, 1, Cell2{0, 0xB4}},
        {4, 0, kBlank},
        {0, 2, Grey('g')}}},
      {"flip left to right turns the half blocks",
       Then(Moves({{ScanCode::AltB, 1}, {ScanCode::Right, 3}}), Script().Keys("x")),
       {{0, 0, Grey(char(222))},
        {1, 0, Grey('c')},
        {2, 0, Grey('b')},
        {3, 0, Grey('a')},
        {0, 1, Grey('d')}}},
      {"flip the whole width at the right edge",
       Then(Moves({{ScanCode::CtrlEnd, 1}, {ScanCode::AltB, 1}, {ScanCode::End, 1}}),
            Script().Keys("X")),
       {{0, 399, Grey('w')},
        {1, 399, Grey('v')},
        {2, 399, Grey('u')},
        {79, 399, kBlank},
        {77, 398, Grey('x')}}},
      {"flip top to bottom turns the half blocks",
       Then(Moves({{ScanCode::AltB, 1}, {ScanCode::Down, 3}, {ScanCode::Right, 1}}),
            Script().Keys("y")),
       {{0, 0, Grey(char(220))},
        {0, 1, Grey('g')},
        {1, 1, Grey('h')},
        {0, 2, Grey('d')},
        {0, 3, Grey('a')},
        {1, 3, Grey('b')},
        {2, 3, kBlank},
        {2, 0, Grey('c')}}},
      {"flip the bottom lines, marked upwards",
       Then(Moves({{ScanCode::CtrlEnd, 1},
                   {ScanCode::End, 1},
                   {ScanCode::AltB, 1},
                   {ScanCode::Up, 1},
                   {ScanCode::Left, 2}}),
            Script().Keys("Y")),
       {{77, 398, Grey('u')}, {79, 398, Grey('w')}, {77, 399, Grey('x')}, {79, 399, Grey('z')}}},
  };
  for (const BlockCase& c : cases) {
    RunEditorWith(Then(Picture(), c.keys));
    for (const ExpectedCell& e : c.expected) {
      Cell2 got = At(e.column, e.line);
      EXPECT_EQ(got, e.cell) << c.what << ": column " << e.column << " line " << e.line << " holds "
                             << int(got.character) << " in " << int(got.attribute);
    }
    // Marking is over and the screen shows the canvas again.
    EXPECT_EQ(
        std::memcmp(platform::ScreenMemory(), testing::DocLine(testing::Session().viewport.topLine),
                    size_t(testing::Session().viewport.lastRow + 1) * testing::kLineBytes),
        0)
        << c.what;
  }
}

TEST(EditorBlocks, EachBlockCommandIsOneUndoStep) {
  // After the picture, a block command then an undo gives back exactly the
  // picture. The colour is one the picture does not have, so that a fill
  // changes cells.
  RunEditorWith(Picture());
  std::vector<uint8_t> picture(testing::Doc().canvas.bytes.data(),
                               testing::Doc().canvas.bytes.data() + testing::kCanvasBytes);
  for (const char* letter : {"m", "e", "f", "x", "y"}) {
    RunEditorWith(Then(Then(Picture(), BlinkingRedOnCyan()),
                       Then(Moves({{ScanCode::AltB, 1}, {ScanCode::Down, 2}, {ScanCode::Right, 2}}),
                            Then(Script().Keys(letter), Moves({{ScanCode::AltZ, 1}})))));
    EXPECT_EQ(
        std::memcmp(testing::Doc().canvas.bytes.data(), picture.data(), testing::kCanvasBytes), 0)
        << letter;
  }
}

// Rows 0-3, columns 0-5 of the screen: 'I' where the colours are those of
// the canvas cell inverted, '.' where they are the cell's own.
std::string InvertedCells() {
  std::string map;
  for (int row = 0; row <= 3; ++row) {
    for (int column = 0; column <= 5; ++column) {
      uint8_t own = testing::DocCell(column, row)[1];
      uint8_t shown = AttrAt(row, column);
      map += shown == own ? '.' : (shown == (own ^ 0x77) ? 'I' : '?');
    }
    map += '\n';
  }
  return map;
}

// The file field of the status line (row 24, columns 16-23), which keeps
// the file's name (none here) while the tool field left of it (columns 2-8)
// gives the block's size.
std::string FileField() { return RowText(24).substr(16, 8); }
std::string ToolField() { return RowText(24).substr(2, 7); }

TEST(EditorBlocks, MarkingWithKeysShowsTheBlockAndItsSize) {
  Script marking = Then(
      Picture(),
      Moves(
          {{ScanCode::Right, 1}, {ScanCode::AltB, 1}, {ScanCode::Down, 2}, {ScanCode::Right, 2}}));
  RunEditorWith(marking);
  EXPECT_EQ(InvertedCells(),
            ".III..\n"
            ".III..\n"
            ".III..\n"
            "......\n");
  EXPECT_EQ(At(1, 0), Grey('b'));  // the canvas keeps its colours
  EXPECT_EQ(ToolField(), "3x3    ");
  EXPECT_EQ(FileField(), "        ");

  // Other keys do nothing while marking; Esc ends it and gives the screen
  // and the file name back.
  RunEditorWith(Then(marking, Script().Keys("k\r").Ext(ScanCode::AltZ).Keys("\x1b")));
  EXPECT_EQ(InvertedCells(),
            "......\n"
            "......\n"
            "......\n"
            "......\n");
  EXPECT_EQ(FileField(), "        ");
  EXPECT_EQ(ToolField(), std::string(7, char(219))) << "the frame's blocks again";
  EXPECT_EQ(At(3, 2), kBlank);  // no "q" typed
  EXPECT_EQ(testing::Session().cursor.column, 3);
  EXPECT_EQ(testing::Session().cursor.line, 2);

  // Alt+B ends it too, and the next Alt+B starts a new block at the cursor.
  RunEditorWith(Then(marking, Moves({{ScanCode::AltB, 1}, {ScanCode::Left, 1}})));
  EXPECT_EQ(InvertedCells(), "......\n......\n......\n......\n");
  RunEditorWith(Then(marking, Moves({{ScanCode::AltB, 2}, {ScanCode::Left, 1}})));
  EXPECT_EQ(InvertedCells(), "......\n......\n..II..\n......\n");
  EXPECT_EQ(ToolField(), "2x1    ");
  EXPECT_EQ(FileField(), "        ");
}

TEST(EditorBlocks, TheMouseSpansTheBlock) {
  // A drag from the anchor's cell to column 4, row 3, then an erase.
  Script drag = Then(Picture(), Moves({{ScanCode::Right, 1}, {ScanCode::AltB, 1}}));
  drag.Mouse(2, 1, true).Mouse(4, 3, true).Mouse(4, 3, false);
  RunEditorWith(drag);
  EXPECT_EQ(InvertedCells(),
            ".IIII.\n"
            ".IIII.\n"
            ".IIII.\n"
            ".IIII.\n");
  EXPECT_EQ(ToolField(), "4x4    ");
  EXPECT_EQ(FileField(), "        ");
  RunEditorWith(Then(drag, Script().Keys("e")));
  EXPECT_EQ(At(1, 0), kGreySpace);
  EXPECT_EQ(At(4, 3), kGreySpace);
  EXPECT_EQ(At(0, 0), Grey('a'));
  EXPECT_EQ(At(5, 0), kBlank);

  // A click to the left of and above the anchor spans the block backwards.
  Script click =
      Then(Picture(), Moves({{ScanCode::Down, 2}, {ScanCode::Right, 2}, {ScanCode::AltB, 1}}));
  click.Click(0, 1);
  RunEditorWith(click);
  EXPECT_EQ(InvertedCells(),
            "......\n"
            "III...\n"
            "III...\n"
            "......\n");
  EXPECT_EQ(ToolField(), "3x2    ");
  EXPECT_EQ(FileField(), "        ");
}

}  // namespace
}  // namespace cellsmith
