/*
 * Draws the picture as centred text cells, sending only what differs from the last render. The
 * terminal and cell sizes give the area; each of its cells samples two picture lines by nearest
 * pixel, and the colour pair is compared with the one held in the state. The state must therefore
 * stay with one terminal, and the appended bytes must reach it in order.
 */
#include "platform/vga/vga13_halfblock.h"

#include <algorithm>
#include <cstdio>

#include "platform/terminal/term_sequences.h"
#include "platform/vga/vga13.h"
#include "platform/vga/vga13_picture.h"

namespace platform {
namespace {

constexpr char kUpperHalf[] = "\xE2\x96\x80";

void AppendColour(int layer, uint32_t rgb, std::string& out) {
  char seq[64];
  std::snprintf(seq, sizeof seq, "\x1b[%d;2;%u;%u;%um", layer, rgb >> 16, (rgb >> 8) & 255,
                rgb & 255);
  out += seq;
}

}  // namespace

void RenderHalfBlocks(const uint8_t* pixels, const uint8_t* dac, int columns, int rows,
                      halfblock_state& state, std::string& out, int cell_width, int cell_height) {
  bool known = cell_width > 0 && cell_height > 0;
  int cw = known ? cell_width : 1;
  int ch = known ? cell_height : 2;
  if (columns != state.columns || rows != state.rows || cw != state.cell_width ||
      ch != state.cell_height) {
    // The stored colours are indexed by a width that follows from these sizes, so they cannot be
    // compared once one changes.
    state.valid = false;
  }
  state.columns = columns;
  state.rows = rows;
  state.cell_width = cw;
  state.cell_height = ch;
  // width * cw : cell_rows * ch = 4 : 3, the nearest whole cells.
  int width = columns;
  int cell_rows = (width * cw * 3 + 2 * ch) / (4 * ch);
  // With 80 x 24 cells of unknown size, full width would need 30 rows, so the height is held at 24
  // and the width becomes 193 / 3 = 64.
  if (cell_rows > rows) {
    cell_rows = rows;
    width = std::min(columns, (rows * ch * 4 + (3 * cw) / 2) / (3 * cw));
  }
  if (width < 1 || cell_rows < 1) return;
  int half_rows = cell_rows * 2;
  int left = (columns - width) / 2 + 1;
  int top = (rows - cell_rows) / 2 + 1;
  size_t cells = size_t(width) * size_t(cell_rows);
  out += term::kBeginFrame;
  if (!state.valid) {
    out += term::kResetColours;
    out += term::kClearScreen;
    state.upper.assign(cells, 0);
    state.lower.assign(cells, 0);
  }
  // The arrays were just filled with 0, which is also black: without this flag a full repaint
  // would skip black cells.
  bool first = !state.valid;
  uint32_t fg = 0;
  uint32_t bg = 0;
  bool colours_known = false;
  for (int cy = 0; cy < cell_rows; ++cy) {
    const uint8_t* upper = pixels + (cy * 2 * kVgaHeight / half_rows) * kVgaWidth;
    const uint8_t* lower = pixels + ((cy * 2 + 1) * kVgaHeight / half_rows) * kVgaWidth;
    // Printing a cell moves the cursor right, so a run of changed cells needs one move; a skipped
    // cell or a new row needs another.
    bool cursor_here = false;  // the cursor stands on this cell
    for (int cx = 0; cx < width; ++cx) {
      int sx = cx * kVgaWidth / width;
      uint32_t u = VgaRgb(dac, upper[sx]);
      uint32_t l = VgaRgb(dac, lower[sx]);
      size_t at = size_t(cy) * size_t(width) + size_t(cx);
      if (!first && state.upper[at] == u && state.lower[at] == l) {
        cursor_here = false;
        continue;
      }
      state.upper[at] = u;
      state.lower[at] = l;
      if (!cursor_here) AppendCursorTo(top + cy, left + cx, out);
      // Colours stay in force from cell to cell, also across rows, so only a change is sent.
      if (!colours_known || u != fg) AppendColour(38, u, out);
      if (!colours_known || l != bg) AppendColour(48, l, out);
      fg = u;
      bg = l;
      colours_known = true;
      out += kUpperHalf;
      cursor_here = true;
    }
  }
  out += term::kResetColours;
  out += term::kEndFrame;
  state.valid = true;
}

}  // namespace platform
