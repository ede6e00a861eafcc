/*
 * Decodes strict UTF-8 one character at a time. Utf8CharacterAt alone decides what is well formed;
 * the other functions step through the text by the length it returns.
 */
#include "platform/text/utf8_text.h"

#include <cstdint>
#include <cstdio>

namespace platform {

size_t Utf8CharacterAt(std::string_view text, size_t at, char32_t& code) {
  // Read unchecked: at must be less than text.size().
  uint8_t lead = uint8_t(text[at]);
  // C0 and C1 could only start overlong forms, and F5 upwards lies beyond U+10FFFF.
  size_t length = lead < 0x80                   ? 1
                  : lead >= 0xC2 && lead < 0xE0 ? 2
                  : lead >= 0xE0 && lead < 0xF0 ? 3
                  : lead >= 0xF0 && lead < 0xF5 ? 4
                                                : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // The mask keeps the lead's payload bits, 0x0F for three bytes: E2 82 AC gives 2, then 0x82,
  // then 0x20AC.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    uint8_t next = uint8_t(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // Longer forms than needed and surrogate halves are no characters.
  if ((length == 3 && value < 0x800) || (length == 4 && value < 0x10000) || value > 0x10FFFF ||
      (value >= 0xD800 && value < 0xE000)) {
    return 0;
  }
  code = value;
  return length;
}

bool IsUtf8(std::string_view text) {
  char32_t code = 0;
  for (size_t at = 0; at < text.size();) {
    size_t length = Utf8CharacterAt(text, at, code);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string PrintableText(std::string_view text) {
  std::string out;
  auto escape = [&](std::string_view bytes) {
    for (char byte : bytes) {
      char hex[8];
      // Without the uint8_t cast a negative char would print as ffffff85 instead of 85.
      std::snprintf(hex, sizeof hex, "\\x%02x", unsigned(uint8_t(byte)));
      out += hex;
    }
  };
  char32_t code = 0;
  for (size_t at = 0; at < text.size();) {
    size_t length = Utf8CharacterAt(text, at, code);
    if (length == 0) {
      // Only one byte is skipped, so a good character right after it is still recognised.
      escape(text.substr(at, 1));
      ++at;
      continue;
    }
    if (code == 0x1B) {
      out += "\\e";
    } else if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      // U+0085, stored as C2 85, becomes \xc2\x85.
      escape(text.substr(at, length));
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

}  // namespace platform
