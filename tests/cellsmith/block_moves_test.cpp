#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/block_rotate.h"
#include "platform/text/keyboard.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::CharKey;
using platform::ExtendedKey;
using platform::ScanCode;
using testing::SizedDocument;

// Each character with what a quarter turn left and right make of it.
TEST(BlockTurns, CharactersTurnWithTheBlock) {
  const struct {
    uint8_t character;
    uint8_t left;
    uint8_t right;
  } cases[] = {
      {0xC4, 0xB3, 0xB3},  // ─ │ │
      {0xB3, 0xC4, 0xC4},  // │ ─ ─
      {0xDA, 0xC0, 0xBF},  // ┌ └ ┐
      {0xBF, 0xDA, 0xD9},  // ┐ ┌ ┘
      {0xD9, 0xBF, 0xC0},  // ┘ ┐ └
      {0xC0, 0xD9, 0xDA},  // └ ┘ ┌
      {0xC3, 0xC1, 0xC2},  // ├ ┴ ┬
      {0xB4, 0xC2, 0xC1},  // ┤ ┬ ┴
      {0xC2, 0xC3, 0xB4},  // ┬ ├ ┤
      {0xC1, 0xB4, 0xC3},  // ┴ ┤ ├
      {0xC5, 0xC5, 0xC5},  // ┼
      {0xCD, 0xBA, 0xBA},  // ═ ║ ║
      {0xBA, 0xCD, 0xCD},  // ║ ═ ═
      {0xC9, 0xC8, 0xBB},  // ╔ ╚ ╗
      {0xBB, 0xC9, 0xBC},  // ╗ ╔ ╝
      {0xBC, 0xBB, 0xC8},  // ╝ ╗ ╚
      {0xC8, 0xBC, 0xC9},  // ╚ ╝ ╔
      {0xCC, 0xCA, 0xCB},  // ╠ ╩ ╦
      {0xCE, 0xCE, 0xCE},  // ╬
      {0xD5, 0xD3, 0xB7},  // ╒ ╙ ╖
      {0xC6, 0xD0, 0xD2},  // ╞ ╨ ╥
      {0xD8, 0xD7, 0xD7},  // ╪ ╫ ╫
      {0xDF, 0xDD, 0xDE},  // ▀ ▌ ▐
      {0xDC, 0xDE, 0xDD},  // ▄ ▐ ▌
      {0xDD, 0xDC, 0xDF},  // ▌ ▄ ▀
      {0xDE, 0xDF, 0xDC},  // ▐ ▀ ▄
      {0xB0, 0xB0, 0xB0},  // ░
      {0xB1, 0xB1, 0xB1},  // ▒
      {0xB2, 0xB2, 0xB2},  // ▓
      {0xDB, 0xDB, 0xDB},  // █
      {'a', 'a', 'a'},     //
      {0, 0, 0},           //
  };
  for (const auto& c : cases) {
    EXPECT_EQ(int(TurnedCharacter(c.character, Turn::kLeft)), int(c.left)) << int(c.character);
    EXPECT_EQ(int(TurnedCharacter(c.character, Turn::kRight)), int(c.right)) << int(c.character);
  }
  // Every character comes back after four turns either way, and a turn each
  // way undoes itself.
  for (int c = 0; c < 256; ++c) {
    uint8_t left = uint8_t(c);
    uint8_t right = uint8_t(c);
    for (int i = 0; i < 4; ++i) {
      left = TurnedCharacter(left, Turn::kLeft);
      right = TurnedCharacter(right, Turn::kRight);
    }
    EXPECT_EQ(int(left), c);
    EXPECT_EQ(int(right), c);
    EXPECT_EQ(int(TurnedCharacter(TurnedCharacter(uint8_t(c), Turn::kLeft), Turn::kRight)), c);
  }
}

// Cells as the tests write them: characters, each with its own attribute.
BlockClipboard Block(int width, const std::vector<std::pair<uint8_t, uint8_t>>& cells) {
  BlockClipboard block;
  block.width = width;
  block.height = int(cells.size()) / width;
  for (auto [character, attribute] : cells) {
    block.cells.push_back(character);
    block.cells.push_back(attribute);
  }
  return block;
}

// "a▀c" over "def", three wide and two high.
TEST(BlockTurns, ABlockTurnsAQuarter) {
  BlockClipboard block = Block(3, {{'a', 1}, {0xDF, 2}, {'c', 3}, {'d', 4}, {'e', 5}, {'f', 6}});
  BlockClipboard left = TurnedBlock(block, Turn::kLeft);
  EXPECT_EQ(left.width, 2);
  EXPECT_EQ(left.height, 3);
  EXPECT_EQ(left.cells,
            Block(2, {{'c', 3}, {'f', 6}, {0xDD, 2}, {'e', 5}, {'a', 1}, {'d', 4}}).cells);
  BlockClipboard right = TurnedBlock(block, Turn::kRight);
  EXPECT_EQ(right.width, 2);
  EXPECT_EQ(right.height, 3);
  EXPECT_EQ(right.cells,
            Block(2, {{'d', 4}, {'a', 1}, {'e', 5}, {0xDE, 2}, {'f', 6}, {'c', 3}}).cells);
}

struct Cell {
  int column;
  int line;
  uint8_t character;
  uint8_t attribute;
};

Key Ext(ScanCode code) { return ExtendedKey(code); }
Key Ch(char c) { return CharKey(uint8_t(c)); }

constexpr uint8_t kGrey = 7;
constexpr uint8_t kBlueBack = 0x17;

// The picture each case starts from: "abc" over "def" at the top left, a
// blank cell after each line, then "X" in column 4 of the first line over a
// space on blue in column 4 of the second (so the block columns 2-4 copies
// "c", a blank, "X" and "f", a blank, a blue space).
void DrawPicture(SizedDocument& d) {
  const char* lines[] = {"abc", "def"};
  for (int line = 0; line < 2; ++line) {
    for (int column = 0; column < 3; ++column) {
      uint8_t* cell = CanvasCell(d.document.canvas, column, line);
      cell[0] = uint8_t(lines[line][column]);
      cell[1] = kGrey;
    }
  }
  CanvasCell(d.document.canvas, 4, 0)[0] = 'X';
  CanvasCell(d.document.canvas, 4, 1)[0] = ' ';
  CanvasCell(d.document.canvas, 4, 1)[1] = kBlueBack;
  ResetHistory(d.document);
}

struct MoveCase {
  const char* what;
  std::vector<Key> keys;  // from the top left corner; a block is carried by its corner
  int steps;              // undo steps the keys made
  std::vector<Cell> expected;
};

// The whole canvas, to compare before and after.
std::vector<uint8_t> Cells(const Canvas& canvas) {
  std::vector<uint8_t> cells;
  for (int line = 0; line < canvas.lines; ++line) {
    for (int column = 0; column < canvas.columns; ++column) {
      const uint8_t* cell = CanvasCell(canvas, column, line);
      cells.push_back(cell[0]);
      cells.push_back(cell[1]);
    }
  }
  return cells;
}

TEST(BlockMoves, MoveStampTurnAndPasteOverEachUndoWhole) {
  const Key altB = Ext(ScanCode::AltB);
  const Key right = Ext(ScanCode::Right);
  const Key down = Ext(ScanCode::Down);
  const Key enter = Ch('\r');
  const Key esc = Ch(27);
  const MoveCase cases[] = {
      {"move 2 x 2 down and across",
       {altB, right, down, Ch('v'), down, down, down, right, right, enter},
       1,
       {{0, 0, ' ', kGrey},
        {1, 1, ' ', kGrey},
        {2, 0, 'c', kGrey},
        {2, 3, 'a', kGrey},
        {3, 3, 'b', kGrey},
        {2, 4, 'd', kGrey},
        {3, 4, 'e', kGrey}}},
      {"move onto itself, a column right",
       {altB, right, down, Ch('V'), right, enter},
       1,
       {{0, 0, ' ', kGrey}, {1, 0, 'a', kGrey}, {2, 0, 'b', kGrey}, {1, 1, 'd', kGrey}}},
      {"a move put back with Esc changes nothing",
       {altB, right, down, Ch('v'), down, down, down, esc, Ch('z')},
       1,  // the z is typed: the keys are the canvas's again
       {{0, 0, 'a', kGrey}, {0, 1, 'd', kGrey}, {0, 3, 'z', kGrey}, {1, 3, 0, kGrey}}},
      {"stamp twice, then Esc",
       {altB, right, Ch('s'), down, down, down, enter, right, right, right, enter, esc, right,
        enter},
       2,  // the last Enter only goes to the next line
       {{0, 0, 'a', kGrey},
        {0, 3, 'a', kGrey},
        {1, 3, 'b', kGrey},
        {3, 3, 'a', kGrey},
        {4, 3, 'b', kGrey},
        {5, 3, 0, kGrey}}},
      {"W copies the block turned right, Alt+P puts it down",
       {altB, right, right, down, Ch('w'), down, down, down, Ext(ScanCode::AltP)},
       1,
       {{2, 4, 'd', kGrey},
        {3, 4, 'a', kGrey},
        {2, 5, 'e', kGrey},
        {3, 5, 'b', kGrey},
        {2, 6, 'f', kGrey},
        {3, 6, 'c', kGrey},
        {0, 0, 'a', kGrey}}},
      {"Q copies it turned left",
       {altB, right, right, down, Ch('q'), down, down, down, Ext(ScanCode::AltP)},
       1,
       {{2, 4, 'c', kGrey},
        {3, 4, 'f', kGrey},
        {2, 5, 'b', kGrey},
        {3, 5, 'e', kGrey},
        {2, 6, 'a', kGrey},
        {3, 6, 'd', kGrey}}},
      {"a block stamped turns as it is carried",
       {altB, right, right, down, Ch('S'), Ch('Q'), Ch('q'), down, down, down, enter, esc},
       1,
       {{0, 3, 'f', kGrey}, {1, 3, 'e', kGrey}, {2, 3, 'd', kGrey}, {0, 4, 'c', kGrey}}},
      {"Alt+V leaves the canvas under the blank cells",
       {right, right, altB, right, right, down, Ch('c'), Ext(ScanCode::CtrlHome),
        Ext(ScanCode::Home), Ext(ScanCode::AltV)},
       1,
       {{0, 0, 'c', kGrey},
        {1, 0, 'b', kGrey},
        {2, 0, 'X', kGrey},
        {0, 1, 'f', kGrey},
        {1, 1, 'e', kGrey},
        {2, 1, ' ', kBlueBack}}},
      {"Alt+P puts the blank cells down too",
       {right, right, altB, right, right, down, Ch('c'), Ext(ScanCode::CtrlHome),
        Ext(ScanCode::Home), Ext(ScanCode::AltP)},
       1,
       {{0, 0, 'c', kGrey}, {1, 0, 0, kGrey}, {2, 0, 'X', kGrey}, {1, 1, 0, kGrey}}},
  };
  for (const MoveCase& c : cases) {
    SizedDocument d(20, 10);
    DrawPicture(d);
    std::vector<uint8_t> before = Cells(d.document.canvas);
    for (const Key& key : c.keys) d.Press(key);
    for (const Cell& e : c.expected) {
      const uint8_t* cell = CanvasCell(d.document.canvas, e.column, e.line);
      EXPECT_EQ(int(cell[0]), int(e.character)) << c.what << " at " << e.column << "," << e.line;
      EXPECT_EQ(int(cell[1]), int(e.attribute)) << c.what << " at " << e.column << "," << e.line;
    }
    for (int i = 0; i < c.steps; ++i) d.Press(Ext(ScanCode::AltZ));
    EXPECT_EQ(Cells(d.document.canvas), before) << c.what << ": undone";
    if (c.steps > 0) {
      d.Press(Ext(ScanCode::AltR));
      EXPECT_NE(Cells(d.document.canvas), before) << c.what << ": redone";
    }
  }
}

// While a block is moved its cells show at the cursor, over the canvas,
// whose own cells stay as they are until Enter.
TEST(BlockMoves, TheBlockCarriedShowsAtTheCursor) {
  testing::Script script;
  script.Keys("ab").Ext(ScanCode::Home).Ext(ScanCode::AltB).Ext(ScanCode::Right).Keys("v");
  script.Ext(ScanCode::Down).Ext(ScanCode::Down).Ext(ScanCode::Right);
  testing::RunEditorWith(script);
  const std::string dot = testing::Glyphs(std::string(1, '\0'));
  EXPECT_EQ(testing::ScreenGlyphs(0, 0).substr(0, 2 + dot.size()), "ab" + dot);
  EXPECT_EQ(testing::ScreenGlyphs(2, 2).substr(0, 2 + 2 * dot.size()), dot + "ab" + dot);
  EXPECT_EQ(testing::CanvasGlyphs(2), "");
  EXPECT_EQ(testing::CanvasGlyphs(0), "ab");
}

}  // namespace
}  // namespace cellsmith
