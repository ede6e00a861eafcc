#pragma once
#include <string>
#include <string_view>

#include "platform/picture/console_font.h"

namespace platform {

// The text-mode fonts a picture can be drawn in, by name: "80x25" (the
// VGA's 8 x 16, kConsoleFontPath), "80x50" (8 x 8), "80x28" (8 x 14), and
// the DOS code pages "cp850", "cp857", "cp865", "cp866" at 8 x 16 with
// "-80x50" and "-80x28" forms where console-data has them.
//
// console-data has no 8 x 8 or 8 x 14 font made for CP437 itself; its code
// page 865 fonts differ from CP437 only at codes 155, 157 and 175 (ø Ø ¤ for
// ¢ ¥ »), so 80x50 and 80x28 are those with the three glyphs drawn from the
// 8 x 16 font.
bool IsFontName(std::string_view name);

// The names, for the usage text: "80x25, 80x50, ...".
std::string FontNames();

// The font of that name, read on first use; nullptr with a message for the
// user when the name is unknown or its file cannot be read.
const ConsoleFont* NamedFont(std::string_view name, std::string& error);

}  // namespace platform
