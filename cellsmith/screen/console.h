#pragma once
#include <string>

#include "cellsmith/edit/keys.h"
#include "platform/text/keyboard.h"

namespace cellsmith {

// An argument left out: the value stays as it is.
constexpr int kKeep = -1;

// Console text output: 1-based rows and columns (1-25 and 1-80 on the
// power-on screen).
void SetTextColour(int foreground = kKeep, int background = kKeep);
void PlaceTextCursor(int row = kKeep, int column = kKeep, int visible = kKeep,
                     int firstScanLine = kKeep, int lastScanLine = kKeep);
void PrintText(const std::string& text);
void InitTextScreen();

Key PollKey();
Key WaitForKey();

}  // namespace cellsmith
