#pragma once
#include <cstdint>
#include <string>

namespace cellsmith {

// Exit prompt (Alt+X): 0 exit, 1 stay, 2 run the shell. Repaints the viewport.
int ExitPrompt();

// Shows an error text in a dialog box titled "Error:", waits for any key,
// then repaints the viewport. Every error the editor reports goes here.
void ShowErrorBox(const std::string& text);

// Colour picker (Alt+C); iceColor is only read.
void ColourPicker(int16_t& iceColor, int16_t& foreground, int16_t& background, int16_t& bright,
                  int16_t& blink);

// Options dialog (Alt+O).
void OptionsDialog(int16_t& iceColor, int16_t& statusLine, int16_t& column);
void ToggleIceColour(int16_t& iceColor);
void ToggleStatusLine(int16_t& statusLine, int16_t& iceColor, int16_t& column);

// File menu (Alt+F).
void FileMenu(std::string& fileName, std::string& loadPath, std::string& loadFilespec);

}  // namespace cellsmith
