#pragma once
// Reads a PNG file back for tests, through libpng's own decoder, so that
// what the picture code wrote is checked as any viewer would see it.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artkit_test {

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, line after line
  uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

inline bool ReadPng(const std::string& path, PngPixels& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgb.resize(size_t(out.width) * size_t(out.height));
  for (size_t i = 0; i < out.rgb.size(); ++i) {
    out.rgb[i] = uint32_t(bytes[i * 3]) << 16 | uint32_t(bytes[i * 3 + 1]) << 8 | bytes[i * 3 + 2];
  }
  return true;
}

}  // namespace artkit_test
