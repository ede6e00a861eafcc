#include "cellsmith/edit/block_rotate.h"

#include <array>

namespace cellsmith {
namespace {

// A line character by its four arms, clockwise from the top; each arm is
// 0 (none), 1 (single) or 2 (double). Turning the character turns its arms.
struct Arms {
  uint8_t character;
  uint8_t up;
  uint8_t right;
  uint8_t down;
  uint8_t left;
};

constexpr Arms kLineCharacters[] = {
    {0xB3, 1, 0, 1, 0}, {0xB4, 1, 0, 1, 1}, {0xB5, 1, 0, 1, 2}, {0xB6, 2, 0, 2, 1},
    {0xB7, 0, 0, 2, 1}, {0xB8, 0, 0, 1, 2}, {0xB9, 2, 0, 2, 2}, {0xBA, 2, 0, 2, 0},
    {0xBB, 0, 0, 2, 2}, {0xBC, 2, 0, 0, 2}, {0xBD, 2, 0, 0, 1}, {0xBE, 1, 0, 0, 2},
    {0xBF, 0, 0, 1, 1}, {0xC0, 1, 1, 0, 0}, {0xC1, 1, 1, 0, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 1, 0}, {0xC4, 0, 1, 0, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 2, 1, 0},
    {0xC7, 2, 1, 2, 0}, {0xC8, 2, 2, 0, 0}, {0xC9, 0, 2, 2, 0}, {0xCA, 2, 2, 0, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 2, 0}, {0xCD, 0, 2, 0, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 2, 0, 2}, {0xD0, 2, 1, 0, 1}, {0xD1, 0, 2, 1, 2}, {0xD2, 0, 1, 2, 1},
    {0xD3, 2, 1, 0, 0}, {0xD4, 1, 2, 0, 0}, {0xD5, 0, 2, 1, 0}, {0xD6, 0, 1, 2, 0},
    {0xD7, 2, 1, 2, 1}, {0xD8, 1, 2, 1, 2}, {0xD9, 1, 0, 0, 1}, {0xDA, 0, 1, 1, 0},
};

// The half blocks clockwise: upper, right, lower, left.
constexpr uint8_t kHalves[] = {0xDF, 0xDE, 0xDC, 0xDD};

using TurnTable = std::array<uint8_t, 256>;

TurnTable MakeTable(Turn turn) {
  TurnTable table{};
  for (int c = 0; c < 256; ++c) table[size_t(c)] = uint8_t(c);
  for (const Arms& from : kLineCharacters) {
    // Clockwise the top arm becomes the right one; anticlockwise the left.
    Arms want = turn == Turn::kRight ? Arms{0, from.left, from.up, from.right, from.down}
                                     : Arms{0, from.right, from.down, from.left, from.up};
    for (const Arms& to : kLineCharacters) {
      if (to.up == want.up && to.right == want.right && to.down == want.down &&
          to.left == want.left) {
        table[from.character] = to.character;
      }
    }
  }
  for (int i = 0; i < 4; ++i) {
    int next = turn == Turn::kRight ? (i + 1) % 4 : (i + 3) % 4;
    table[kHalves[i]] = kHalves[next];
  }
  return table;
}

}  // namespace

uint8_t TurnedCharacter(uint8_t c, Turn turn) {
  static const TurnTable kLeftTable = MakeTable(Turn::kLeft);
  static const TurnTable kRightTable = MakeTable(Turn::kRight);
  return (turn == Turn::kRight ? kRightTable : kLeftTable)[c];
}

BlockClipboard TurnedBlock(const BlockClipboard& block, Turn turn) {
  BlockClipboard turned;
  turned.width = block.height;
  turned.height = block.width;
  turned.cells.resize(block.cells.size());
  for (int row = 0; row < turned.height; ++row) {
    for (int column = 0; column < turned.width; ++column) {
      // Clockwise the new top row is the old left column read upwards;
      // anticlockwise it is the old right column read downwards.
      int fromRow = turn == Turn::kRight ? block.height - 1 - column : column;
      int fromColumn = turn == Turn::kRight ? row : block.width - 1 - row;
      const uint8_t* from =
          block.cells.data() + (size_t(fromRow) * size_t(block.width) + size_t(fromColumn)) * 2;
      uint8_t* to = turned.cells.data() + (size_t(row) * size_t(turned.width) + size_t(column)) * 2;
      to[0] = TurnedCharacter(from[0], turn);
      to[1] = from[1];
    }
  }
  return turned;
}

}  // namespace cellsmith
