/*
 * Loads a PNG file whole and decodes it from memory into packed 0xRRGGBB pixels with libpng's
 * simplified API. The decoding runs in two steps: the header is parsed first, and the size limits
 * are checked before the pixel buffer is allocated from it. The width, height and pixels are set
 * only on success, while the file's bytes may already be filled in when a later step fails.
 */
#include "platform/picture/png_read.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

// A whole file of at most this many bytes; a PNG of the largest picture
// read is far smaller.
constexpr std::streamoff kMostFileBytes = std::streamoff(1) << 30;

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0 || size > kMostFileBytes) {
    error = "too large";
    return false;
  }
  in.seekg(0);
  bytes.assign(size_t(size), '\0');
  if (!in.read(bytes.data(), size)) {
    error = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace

bool ReadPngFile(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgb,
                 std::string& bytes, std::string& error) {
  std::string why;
  if (!ReadWholeFile(path, bytes, why)) {
    error = path + ": " + why;
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // The length is tested first because png_sig_cmp reads eight bytes whatever the file holds.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    error = path + ": not a PNG file";
    return false;
  }
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    error = path + ": a damaged PNG file (" + image.message + ")";
    return false;
  }
  // The product is taken in 64 bits. Both limits count: 16384 x 2441 (39,993,344 pixels) passes,
  // 16384 x 2442 (40,009,728) does not.
  if (image.width == 0 || image.height == 0 || image.width > kMostPngSide ||
      image.height > kMostPngSide || int64_t(image.width) * image.height > kMostPngPixels) {
    error = path + ": a picture of " + std::to_string(image.width) + " x " +
            std::to_string(image.height) + " pixels is larger than this program reads";
    // A successful begin_read leaves the decoder's state allocated, so giving up before
    // finish_read has to free it.
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  png_color black{0, 0, 0};
  if (png_image_finish_read(&image, &black, pixels.data(), 0, nullptr) == 0) {
    error = path + ": a damaged PNG file (" + image.message + ")";
    png_image_free(&image);
    return false;
  }
  width = int(image.width);
  height = int(image.height);
  rgb.resize(size_t(width) * size_t(height));
  for (size_t i = 0; i < rgb.size(); ++i) {
    rgb[i] = uint32_t(pixels[i * 3]) << 16 | uint32_t(pixels[i * 3 + 1]) << 8 | pixels[i * 3 + 2];
  }
  return true;
}

}  // namespace platform
