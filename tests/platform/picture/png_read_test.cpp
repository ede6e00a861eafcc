#include "platform/picture/png_read.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/picture/png_file.h"

namespace platform {
namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "png_read_" + std::to_string(getpid()) + "_" + name;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A 3 x 2 palette picture, its pixels written out by hand.
std::string SmallPng() {
  const uint32_t palette[] = {0x000000, 0xFF0000, 0x00AAFF};
  const uint8_t pixels[] = {0, 1, 2, 2, 1, 0};
  std::string png, error;
  EXPECT_TRUE(EncodePng(pixels, 3, 2, palette, 3, png, error)) << error;
  return png;
}

TEST(PngRead, APictureComesBackPixelForPixelWithItsBytes) {
  std::string path = TempPath("small.png");
  std::string png = SmallPng();
  WriteBytes(path, png);
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  std::string bytes, error;
  ASSERT_TRUE(ReadPngFile(path, width, height, rgb, bytes, error)) << error;
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(rgb,
            (std::vector<uint32_t>{0x000000, 0xFF0000, 0x00AAFF, 0x00AAFF, 0xFF0000, 0x000000}));
  EXPECT_EQ(bytes, png);
  std::remove(path.c_str());
}

// Each fault is said with the file's name; nothing is read.
TEST(PngRead, MissingDamagedAndTooLargeFilesAreSaid) {
  std::string png = SmallPng();
  std::string huge = png;
  // IHDR's width, bytes 16-19: 20000 pixels, more than a side may be; its
  // CRC (bytes 29-32, of type and data) made to match, so only the size is
  // at fault.
  huge[16] = 0, huge[17] = 0, huge[18] = char(0x4E), huge[19] = char(0x20);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
  for (int i = 0; i < 4; ++i) huge[29 + i] = char(crc >> (24 - 8 * i) & 255);
  const struct {
    const char* name;
    std::string bytes;  // none: the file is not there
    bool written;
    std::string said;
  } cases[] = {
      {"missing.png", "", false, "missing.png: No such file or directory"},
      {"text.png", "not a picture at all", true, "text.png: not a PNG file"},
      {"empty.png", "", true, "empty.png: not a PNG file"},
      {"cut.png", png.substr(0, 40), true, "cut.png: a damaged PNG file"},
      {"crc.png", png.substr(0, 29) + "X" + png.substr(30), true, "crc.png: a damaged PNG file"},
      {"huge.png", huge, true, "is larger than this program reads"},
  };
  for (const auto& c : cases) {
    std::string path = TempPath(c.name);
    std::remove(path.c_str());
    if (c.written) WriteBytes(path, c.bytes);
    int width = -1, height = -1;
    std::vector<uint32_t> rgb;
    std::string bytes, error;
    EXPECT_FALSE(ReadPngFile(path, width, height, rgb, bytes, error)) << c.name;
    EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(rgb.empty()) << c.name;
    std::remove(path.c_str());
  }
}

}  // namespace
}  // namespace platform
