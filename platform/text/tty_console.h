#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/keyboard.h"

namespace platform {

// A DOS program's console unit: teletype text output at the text cursor in
// the current colours, with line breaks, wrapping at column 80 and scrolling
// at row 25; clearing the screen; positioning the cursor. Positions are
// 1-based: column 1-80, row 1-25.

// Puts the display into the 80 x 25 colour text mode with the console's
// power-on colours (light grey on black).
void ConsoleInitTextMode();

void ConsoleSetColours(int foreground, int background);
uint8_t ConsoleAttribute();

// The whole screen becomes spaces in the current colours; cursor to (1,1).
void ConsoleClearScreen();

// Positions outside the screen are ignored, as by the console unit.
void ConsoleGoTo(int column, int row);
int ConsoleColumn();
int ConsoleRow();

// Writes text as a teletype: CR returns to column 1, LF goes one row down
// (scrolling at the bottom), BS moves one column left within the row, BEL is
// dropped, every other byte is a CP437 character. Returns false, writing
// nothing, when Ctrl+Break has been requested: the caller ends the program.
[[nodiscard]] bool ConsoleWrite(std::string_view text);
[[nodiscard]] bool ConsoleWriteLine(std::string_view text);  // text, then CR LF

// The same output without the Ctrl+Break check, for a program's last words.
// They are kept too: a backend whose screen goes when the program leaves it
// (a terminal's alternate screen) writes them on the screen that comes back.
void ConsoleWriteIgnoringBreak(std::string_view text);
// The last words written since the last take (CP437, with their CR and LF).
std::string TakeConsoleLastWords();

// Waits for a key. Returns false when Ctrl+Break arrives instead: a request
// from the backend (SIGINT) or the key byte 3, which is what the keyboard
// gives for Ctrl+C in raw mode.
[[nodiscard]] bool ConsoleReadKey(Key& key);

// What DOS shows when it acts on Ctrl+Break: "^C" and a line break.
void ConsoleReportBreak();

}  // namespace platform
