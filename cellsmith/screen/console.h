#pragma once
#include <string>

#include "cellsmith/edit/keys.h"
#include "platform/text/keyboard.h"
#include "platform/text/text_screen.h"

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

// Where the console stands: its colour, its place and the text cursor, as
// a dialog left them, to be given back after the loop painted beneath it.
struct ConsoleState {
  int foreground = 7;
  int background = 0;
  int row = 1;
  int column = 1;
  platform::TextCursor cursor;
};
ConsoleState KeepConsole();
void PutBackConsole(const ConsoleState& state);

Key PollKey();
// Waits for a key, running the wait step between polls.
Key WaitForKey();
// What the main loop goes on doing while a dialog waits for its key;
// nullptr for nothing, as when no editor runs.
void SetWaitStep(void (*step)());

}  // namespace cellsmith
