#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The Unicode character that shows CP437 byte `byte` as the PC's character
// ROM draws it. Bytes 0 and 255 are blank cells on the PC and come out as a
// space.
char32_t Cp437ToUnicode(uint8_t byte);

// The CP437 byte whose glyph is `code`, or -1 when CP437 has none.
int Cp437FromUnicode(char32_t code);

// Appends `code` to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

// Lines of CP437 as UTF-8 text, each line ending in a newline.
std::string Utf8FromCp437Lines(const std::vector<std::string>& lines);

// UTF-8 text as CP437: ASCII (control bytes included) as it is, every other
// character as the byte that shows it, or '?' when CP437 has none; bytes
// that are no UTF-8 are dropped.
std::string Cp437FromUtf8(const std::string& utf8);

}  // namespace platform
