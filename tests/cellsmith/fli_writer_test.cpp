#include "cellsmith/render/fli_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/cellsmith/fli_read.h"

namespace cellsmith {
namespace {

using Picture = std::vector<uint8_t>;

// A palette where every entry differs, within 6 bits.
std::vector<uint8_t> TestPalette() {
  std::vector<uint8_t> palette(kFliPaletteBytes);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t((i * 7 + i / 3) % 64);
  return palette;
}

Picture Filled(uint8_t colour) { return Picture(kFliPixels, colour); }

void Paint(Picture& p, int x, int y, int width, int height, uint8_t colour) {
  for (int row = y; row < y + height; ++row) {
    std::memset(p.data() + size_t(row) * kFliWidth + x, colour, size_t(width));
  }
}

// The pictures read back by the player's decoder, each frame after the one
// before, and the ring frame back to the first.
void ExpectShownAsGiven(const std::vector<Picture>& pictures, int speed = 7) {
  std::vector<uint8_t> palette = TestPalette();
  std::vector<uint8_t> bytes = WriteFli(pictures, palette.data(), speed);
  testing::FliShown shown;
  std::string why;
  ASSERT_TRUE(testing::DecodeFli(bytes, shown, why)) << why;
  EXPECT_EQ(shown.header.magic, 0xAF11);
  EXPECT_EQ(shown.header.size, bytes.size());
  EXPECT_EQ(shown.header.frame_count, pictures.size());
  EXPECT_EQ(shown.header.width, 320);
  EXPECT_EQ(shown.header.height, 200);
  EXPECT_EQ(shown.header.depth, 8);
  EXPECT_EQ(shown.header.speed, speed);
  EXPECT_TRUE(shown.intact);
  ASSERT_EQ(shown.pictures.size(), pictures.size() + 1);
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_TRUE(shown.pictures[i] == pictures[i]) << "frame " << i + 1;
    EXPECT_TRUE(shown.dacs[i] == palette) << "palette after frame " << i + 1;
  }
  EXPECT_TRUE(shown.pictures.back() == pictures.front()) << "the ring frame";
}

TEST(FliWriter, ThreeFramesOfSmallChangesAndARepeatReadBackAsGiven) {
  Picture first = Filled(3);
  Paint(first, 10, 10, 40, 20, 200);
  Picture second = first;
  Paint(second, 12, 11, 3, 2, 9);  // a few pixels
  Picture third = second;
  Paint(third, 300, 150, 20, 50, 255);  // the last columns and lines
  third[0] = 1;                         // the first pixel
  ExpectShownAsGiven({first, second, third, third});

  // Small changes make small frames, and a repeat an empty one.
  std::vector<uint8_t> palette = TestPalette();
  testing::FliShown shown;
  std::string why;
  ASSERT_TRUE(
      testing::DecodeFli(WriteFli({first, second, third, third}, palette.data(), 7), shown, why));
  EXPECT_LT(shown.frameSizes[1], 64u);
  EXPECT_EQ(shown.frameSizes[3], 16u);
}

// Pictures that take each coding and each corner of one: a change at both
// ends of a line (a skip longer than a byte holds), a line of changes every
// other pixel, noise over the whole screen, all black, runs of 127 and more.
TEST(FliWriter, EveryKindOfChangeReadsBackAsGiven) {
  Picture noise(kFliPixels);
  uint32_t seed = 12345;
  for (uint8_t& p : noise) {
    seed = seed * 1103515245 + 12345;
    p = uint8_t(seed >> 16);
  }
  Picture ends = Filled(5);
  ends[size_t(7) * kFliWidth] = 6;
  ends[size_t(7) * kFliWidth + 319] = 6;
  ends[size_t(8) * kFliWidth + 270] = 6;
  Picture stripes = ends;
  for (int x = 0; x < kFliWidth; x += 2) stripes[size_t(100) * kFliWidth + x] = uint8_t(x);
  Picture runs = Filled(5);
  Paint(runs, 0, 50, 320, 1, 77);
  Paint(runs, 1, 51, 128, 1, 78);
  Paint(runs, 130, 51, 127, 1, 79);
  Picture threes(kFliPixels);
  for (size_t i = 0; i < threes.size(); ++i) threes[i] = uint8_t(i % 320 / 3 % 2 + 40);
  std::vector<Picture> pictures{Filled(5), ends,  stripes, noise, Filled(0),
                                runs,      noise, threes,  ends};
  ExpectShownAsGiven(pictures);
  ExpectShownAsGiven({noise});

  // Each coding came into it: line deltas, black, a copy, a byte run after the first.
  std::vector<uint8_t> palette = TestPalette();
  testing::FliShown shown;
  std::string why;
  ASSERT_TRUE(testing::DecodeFli(WriteFli(pictures, palette.data(), 7), shown, why)) << why;
  const std::vector<std::vector<uint16_t>> types{{11, 15}, {12}, {12}, {16}, {13},
                                                 {12},     {16}, {15}, {12}, {12}};
  EXPECT_EQ(shown.chunkTypes, types);
}

TEST(FliWriter, SpeedIsTheNearestTickOfASeventiethOfASecond) {
  const struct {
    int rate;
    int speed;
  } cases[] = {{10, 7}, {70, 1}, {1, 70}, {35, 2}, {20, 4}, {0, 70}, {100, 1}};
  for (auto c : cases) EXPECT_EQ(FliSpeedFor(c.rate), c.speed) << c.rate << " a second";
}

TEST(FliWriter, StopsAtTheMostFramesTheHeaderCounts) {
  std::vector<uint8_t> palette = TestPalette();
  FliEncoder fli;
  StartFli(fli, palette.data(), 7);
  Picture black = Filled(0);
  for (int i = 0; i < kMostFliFrames; ++i) ASSERT_TRUE(AddFliFrame(fli, black.data()));
  EXPECT_FALSE(AddFliFrame(fli, black.data()));
  FinishFli(fli);
  // The count, and every frame after the first empty: the ring frame too.
  EXPECT_EQ(fli.bytes[6] | fli.bytes[7] << 8, kMostFliFrames);
  size_t firstFrame = size_t(fli.bytes[128] | fli.bytes[129] << 8 | fli.bytes[130] << 16);
  EXPECT_EQ(fli.bytes.size(), 128 + firstFrame + size_t(kMostFliFrames) * 16);
}

}  // namespace
}  // namespace cellsmith
