#pragma once
#include <string>

namespace platform {

// The most characters one line can hold, as in DOS line input.
constexpr size_t kReadLineLimit = 126;

enum class LineEnd { kEnter, kBreak };

// Line input with echo at the text cursor, in the console's current colours.
// Codes 32-255 are appended and echoed (up to kReadLineLimit); Backspace
// removes the last character from the line and the screen; Esc removes the
// whole line; Enter ends it. Keys that give no character (arrows, function
// keys) and other control codes are ignored. Echo past column 80 continues on
// the next row, and Backspace follows it back. Ctrl+Break ends the input with
// kBreak; line then holds what was typed so far.
LineEnd ReadLine(std::string& line);

}  // namespace platform
