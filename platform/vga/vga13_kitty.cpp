#include "platform/vga/vga13_kitty.h"

#include <cstdio>

#include "platform/terminal/term_images.h"
#include "platform/terminal/term_sequences.h"
#include "platform/vga/vga13.h"
#include "platform/vga/vga13_dump.h"

namespace platform {
namespace {

constexpr char kImage[] = "i=5370";  // the picture's image id

// A line of the image: its filter byte (none), then one palette index a pixel.
constexpr size_t kLineBytes = 1 + kVgaWidth;
constexpr size_t kImageBytes = kLineBytes * kVgaHeight;
static_assert(kImageBytes <= 65535, "the image data fits one stored deflate block");

void Put32(uint32_t v, std::string& out) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 255);
}

uint32_t Crc32(const std::string& bytes, size_t from) {
  static uint32_t table[256];
  if (table[1] == 0) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) {
    crc = table[(crc ^ uint8_t(bytes[i])) & 255] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

// A PNG chunk: length, type and data, and the CRC of type and data.
void PutChunk(const char* type, const std::string& data, std::string& png) {
  Put32(uint32_t(data.size()), png);
  size_t from = png.size();
  png += type;
  png += data;
  Put32(Crc32(png, from), png);
}

// The picture as a palette PNG. Its data goes uncompressed (one stored
// deflate block): a third of the RGB pixels' bytes, for a few lines of code.
std::string Png(const uint8_t* pixels, const uint8_t* dac) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(kVgaWidth, header);
  Put32(kVgaHeight, header);
  header += std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, palette, no interlace
  PutChunk("IHDR", header, png);
  std::string palette;
  for (size_t i = 0; i < kDacBytes; ++i) palette += char(DacTo8Bit(dac[i]));
  PutChunk("PLTE", palette, png);
  std::string data = "\x78\x01\x01";  // zlib, then the last block, stored
  data += char(kImageBytes & 255);
  data += char(kImageBytes >> 8);
  data += char(~kImageBytes & 255);
  data += char((~kImageBytes >> 8) & 255);
  uint32_t a = 1;  // Adler-32 of the image data
  uint32_t b = 0;
  for (int y = 0; y < kVgaHeight; ++y) {
    data += '\0';
    b = (b + a) % 65521;
    for (int x = 0; x < kVgaWidth; ++x) {
      uint8_t index = pixels[y * kVgaWidth + x];
      data += char(index);
      a = (a + index) % 65521;
      b = (b + a) % 65521;
    }
  }
  Put32(b << 16 | a, data);
  PutChunk("IDAT", data, png);
  PutChunk("IEND", "", png);
  return png;
}

}  // namespace

void RenderKitty(const uint8_t* pixels, const uint8_t* dac, const term_size& size,
                 image_state& state, std::string& out) {
  picture_area area = KittyArea(size);
  std::string clear;
  if (TakePictureChange(pixels, dac, area, state, clear).empty()) return;
  // A new image under the same id replaces the old one and its placement;
  // the cursor stays where it is. (Editing only the changed rectangle into
  // the image as an animation frame loses edits in kitty when they come
  // fast: the whole frame it is.)
  char keys[96];
  std::snprintf(keys, sizeof keys, "a=T,%s,f=100,c=%d,r=%d,C=1", kImage, area.columns, area.rows);
  out += term::kBeginFrame;
  out += clear;
  AppendCursorTo(area.row, area.column, out);
  term::AppendKittyTransfer(keys, term::Base64(Png(pixels, dac)), out);
  out += term::kEndFrame;
}

void AppendKittyDelete(std::string& out) {
  out += "\x1b_Ga=d,d=I,";
  out += kImage;
  out += ",q=2\x1b\\";
}

}  // namespace platform
