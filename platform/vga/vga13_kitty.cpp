#include "platform/vga/vga13_kitty.h"

#include <cstdio>

#include "platform/terminal/term_sequences.h"
#include "platform/vga/vga13.h"

namespace platform {
namespace {

constexpr char kImage[] = "i=5370";  // the picture's image id
// The protocol's longest payload in one escape code; a multiple of 4, so
// each chunk is whole base64.
constexpr size_t kChunkChars = 4096;
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The box's pixels as RGB bytes, base64 (every box has whole pixels of 3
// bytes, so no padding is ever needed).
std::string Base64Box(const image_state& state, const pixel_box& box) {
  std::string text;
  text.reserve(size_t(box.x1 - box.x0) * size_t(box.y1 - box.y0) * 4);
  uint32_t bits = 0;
  int have = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      uint32_t rgb = state.shown[size_t(y) * kVgaWidth + size_t(x)];
      for (int shift = 16; shift >= 0; shift -= 8) {
        bits = bits << 8 | ((rgb >> shift) & 255);
        if (++have == 3) {
          text += kBase64[(bits >> 18) & 63];
          text += kBase64[(bits >> 12) & 63];
          text += kBase64[(bits >> 6) & 63];
          text += kBase64[bits & 63];
          bits = 0;
          have = 0;
        }
      }
    }
  }
  return text;
}

// One transfer in escape codes of at most kChunkChars of payload each; the
// keys go with the first, the quiet flag with every one (the terminal reads
// it per code), and a frame's action too (kitty takes a code without it as
// a new image).
void AppendTransfer(const std::string& keys, const std::string& payload, std::string& out) {
  bool frame = keys.compare(0, 4, "a=f,") == 0;
  size_t at = 0;
  do {
    size_t length = payload.size() - at < kChunkChars ? payload.size() - at : kChunkChars;
    bool more = at + length < payload.size();
    out += "\x1b_G";
    if (at == 0) {
      out += keys + ",";
    } else if (frame) {
      out += "a=f,";
    }
    out += more ? "m=1,q=2;" : "m=0,q=2;";
    out.append(payload, at, length);
    out += "\x1b\\";
    at += length;
  } while (at < payload.size());
}

}  // namespace

void RenderKitty(const uint8_t* pixels, const uint8_t* dac, const term_size& size, bool edits,
                 image_state& state, std::string& out) {
  picture_area area = KittyArea(size);
  std::string clear;
  pixel_box box = TakePictureChange(pixels, dac, area, state, clear);
  if (box.empty()) return;
  out += term::kBeginFrame;
  out += clear;
  char keys[128];
  if (!clear.empty() || !edits) {
    // A new image under the same id replaces the old one and its placement;
    // the cursor stays where it is.
    box = pixel_box{0, 0, kVgaWidth, kVgaHeight};
    std::snprintf(keys, sizeof keys, "a=T,%s,f=24,s=%d,v=%d,c=%d,r=%d,C=1", kImage, kVgaWidth,
                  kVgaHeight, area.columns, area.rows);
    AppendCursorTo(area.row, area.column, out);
    AppendTransfer(keys, Base64Box(state, box), out);
  } else {
    std::snprintf(keys, sizeof keys, "a=f,%s,r=1,x=%d,y=%d,s=%d,v=%d,f=24,X=1", kImage, box.x0,
                  box.y0, box.x1 - box.x0, box.y1 - box.y0);
    AppendTransfer(keys, Base64Box(state, box), out);
  }
  out += term::kEndFrame;
}

void AppendKittyDelete(std::string& out) {
  out += "\x1b_Ga=d,d=I,";
  out += kImage;
  out += ",q=2\x1b\\";
}

}  // namespace platform
