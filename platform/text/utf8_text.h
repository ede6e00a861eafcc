#pragma once
#include <string>
#include <string_view>

namespace platform {

// The length of the well-formed UTF-8 character at `at` (shortest form, no
// surrogate halves, at most U+10FFFF), its code in `code`; 0 when the bytes
// there are none.
size_t Utf8CharacterAt(std::string_view text, size_t at, char32_t& code);

// Whether all of text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// Text as it may go to a terminal in a message: ESC as "\e", every other
// control character (C0, DEL, and C1 whether a stray byte or written in
// UTF-8) and every byte that is no part of a UTF-8 character as "\xNN".
// A name with control bytes in it would otherwise be taken by the terminal
// as commands.
std::string PrintableText(std::string_view text);

}  // namespace platform
