#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/utf8_text.h"

namespace cellsmith {

// UTF-8 text read block by block, as the ANSI reader reads a file: a
// character that a block's end cuts is kept here until the next block
// completes it.
struct Utf8Blocks {
  uint8_t cut[4] = {};
  size_t cutBytes = 0;
};

// The bytes of a character that starts with `lead`; 0 for a byte that
// starts none.
inline size_t Utf8LeadLength(uint8_t lead) {
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

inline bool IsUtf8Continuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Splits the next block into runs of ASCII, given to ascii(bytes, size),
// and what lies between them, given to other(code, byte): a well-formed
// character of two to four bytes as its code (byte 0), or a byte that is
// part of no character as code -1 and the byte itself.
template <typename Ascii, typename Other>
void SplitUtf8(Utf8Blocks& blocks, const uint8_t* bytes, size_t size, Ascii ascii, Other other) {
  size_t i = 0;
  if (blocks.cutBytes > 0) {
    size_t need = Utf8LeadLength(blocks.cut[0]);
    while (blocks.cutBytes < need && i < size && IsUtf8Continuation(bytes[i])) {
      blocks.cut[blocks.cutBytes++] = bytes[i++];
    }
    if (blocks.cutBytes < need && i == size) return;  // still cut
    char32_t code = 0;
    std::string_view text(reinterpret_cast<const char*>(blocks.cut), blocks.cutBytes);
    if (blocks.cutBytes == need && platform::Utf8CharacterAt(text, 0, code) == need) {
      other(int32_t(code), uint8_t(0));
    } else {
      for (size_t k = 0; k < blocks.cutBytes; ++k) other(-1, blocks.cut[k]);
    }
    blocks.cutBytes = 0;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  while (i < size) {
    size_t start = i;
    while (i < size && bytes[i] < 0x80) ++i;
    if (i > start) ascii(bytes + start, i - start);
    if (i == size) break;
    size_t need = Utf8LeadLength(bytes[i]);
    if (need > 0 && i + need > size) {
      size_t k = i + 1;
      while (k < size && IsUtf8Continuation(bytes[k])) ++k;
      if (k == size) {
        for (; i < size; ++i) blocks.cut[blocks.cutBytes++] = bytes[i];
        return;
      }
    }
    char32_t code = 0;
    size_t length = need > 0 && i + need <= size ? platform::Utf8CharacterAt(text, i, code) : 0;
    if (length == 0) {
      other(-1, bytes[i]);
      ++i;
    } else {
      other(int32_t(code), uint8_t(0));
      i += length;
    }
  }
}

// The text has ended: a character cut by its end is none.
template <typename Other>
void EndUtf8(Utf8Blocks& blocks, Other other) {
  for (size_t k = 0; k < blocks.cutBytes; ++k) other(-1, blocks.cut[k]);
  blocks.cutBytes = 0;
}

}  // namespace cellsmith
