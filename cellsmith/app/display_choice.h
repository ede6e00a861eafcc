#pragma once
#include <string>

namespace cellsmith {

// Brings the editor to the user: in a window when asked for, or when
// standard input is not a terminal and a graphical display is reachable;
// otherwise, or when the window cannot open (the reason is said on standard
// error), in the terminal. False with a message when neither is possible.
bool InstallDisplay(bool windowAsked, std::string& error);
void UninstallDisplay();

}  // namespace cellsmith
