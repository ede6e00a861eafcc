#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vga/vga13.h"
#include "platform/vga/vga13_halfblock.h"

namespace {

using platform::halfblock_state;
using platform::RenderHalfBlocks;

constexpr char kHalf[] = "\xE2\x96\x80";
const std::string kNothing = "\x1b[?2026h\x1b[0m\x1b[?2026l";

size_t Cells(const std::string& out) {
  size_t n = 0;
  for (size_t at = out.find(kHalf); at != std::string::npos; at = out.find(kHalf, at + 1)) ++n;
  return n;
}

struct Picture {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(platform::kVgaBytes, 0);
  std::vector<uint8_t> dac = std::vector<uint8_t>(platform::kDacBytes, 0);
  std::string Render(halfblock_state& state, int columns = 80, int rows = 24) {
    std::string out;
    RenderHalfBlocks(pixels.data(), dac.data(), columns, rows, state, out);
    return out;
  }
};

TEST(HalfBlocks, FirstRenderFillsA4To3AreaThenOnlyChangedCellsAreSent) {
  Picture p;
  for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = uint8_t(i % 7);
  for (size_t i = 0; i < p.dac.size(); ++i) p.dac[i] = uint8_t(i % 64);
  halfblock_state state;
  std::string first = p.Render(state);
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(Cells(first), 64u * 24u);  // 64 columns by 48 half rows is 4:3

  EXPECT_EQ(p.Render(state), kNothing);

  p.pixels[0] = 6;  // the top left pixel: one cell
  std::string one = p.Render(state);
  EXPECT_EQ(Cells(one), 1u);
  EXPECT_NE(one.find("\x1b[1;9H"), std::string::npos);  // centred: columns 9 to 72

  p.dac[6 * 3] = 0;  // colour 6 changes: every cell showing it
  std::string recoloured = p.Render(state);
  EXPECT_GT(Cells(recoloured), 0u);
  EXPECT_LT(Cells(recoloured), 64u * 24u);
}

TEST(HalfBlocks, ANewTerminalSizeRepaintsAndTinyOnesDrawNothing) {
  Picture p;
  halfblock_state state;
  p.Render(state);
  std::string wider = p.Render(state, 200, 30);
  EXPECT_NE(wider.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(Cells(wider), 80u * 30u);  // bound by the height: 60 half rows
  std::string out;
  RenderHalfBlocks(p.pixels.data(), p.dac.data(), 1, 1, state, out);
  EXPECT_EQ(Cells(out), 0u);
}

// Half blocks keep the animation's 4:3 on the cell's real shape: cells of
// 6 x 13 pixels (a stock xterm's font) are more than twice as tall as wide,
// so fewer columns make the picture's width; cells of 10 x 16 fewer still.
TEST(HalfBlocks, TheCellsPixelSizeKeepsTheShape) {
  const struct {
    int columns, rows, cell_width, cell_height;
    int width, cell_rows;  // the picture in cells, worked out by hand
  } cases[] = {
      {80, 24, 0, 0, 64, 24},    // not known: twice as tall as wide
      {80, 24, 8, 16, 64, 24},   // that shape given
      {80, 24, 6, 13, 69, 24},   // 414 x 312 pixels: 1.33
      {80, 24, 10, 16, 51, 24},  // 510 x 384: 1.33
      {80, 40, 6, 13, 80, 28},   // bound by the width: 480 x 364, 1.32
  };
  for (const auto& c : cases) {
    Picture p;
    halfblock_state state;
    std::string out;
    RenderHalfBlocks(p.pixels.data(), p.dac.data(), c.columns, c.rows, state, out, c.cell_width,
                     c.cell_height);
    EXPECT_EQ(Cells(out), size_t(c.width * c.cell_rows)) << c.cell_width << "x" << c.cell_height;
    std::string top_left = "\x1b[" + std::to_string((c.rows - c.cell_rows) / 2 + 1) + ";" +
                           std::to_string((c.columns - c.width) / 2 + 1) + "H";
    EXPECT_NE(out.find(top_left), std::string::npos) << c.cell_width << "x" << c.cell_height;
  }
}

}  // namespace
