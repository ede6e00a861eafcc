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

}  // namespace
