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

// The picture as sent, RGB bytes in base64: one pixel is 3 bytes, so 4
// characters and never padding.
std::string Base64Picture(const image_state& state) {
  std::string text;
  text.reserve(state.shown.size() * 4);
  for (uint32_t rgb : state.shown) {
    text += kBase64[(rgb >> 18) & 63];
    text += kBase64[(rgb >> 12) & 63];
    text += kBase64[(rgb >> 6) & 63];
    text += kBase64[rgb & 63];
  }
  return text;
}

// One transfer in escape codes of at most kChunkChars of payload each; the
// keys go with the first, the quiet flag with every one (the terminal reads
// it per code).
void AppendTransfer(const std::string& keys, const std::string& payload, std::string& out) {
  size_t at = 0;
  do {
    size_t length = payload.size() - at < kChunkChars ? payload.size() - at : kChunkChars;
    bool more = at + length < payload.size();
    out += "\x1b_G";
    if (at == 0) out += keys + ",";
    out += more ? "m=1,q=2;" : "m=0,q=2;";
    out.append(payload, at, length);
    out += "\x1b\\";
    at += length;
  } while (at < payload.size());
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
  char keys[128];
  std::snprintf(keys, sizeof keys, "a=T,%s,f=24,s=%d,v=%d,c=%d,r=%d,C=1", kImage, kVgaWidth,
                kVgaHeight, area.columns, area.rows);
  out += term::kBeginFrame;
  out += clear;
  AppendCursorTo(area.row, area.column, out);
  AppendTransfer(keys, Base64Picture(state), out);
  out += term::kEndFrame;
}

void AppendKittyDelete(std::string& out) {
  out += "\x1b_Ga=d,d=I,";
  out += kImage;
  out += ",q=2\x1b\\";
}

}  // namespace platform
