#pragma once
#include <string>

namespace platform::terminal {

// Takes over the controlling terminal (raw mode, mouse reports, alternate
// handling of signals) and installs the terminal backend. On failure returns
// false with a message for the user.
bool Install(std::string& error);

// Gives the terminal back as it was found; the last screen stays visible.
// Safe to call more than once.
void Uninstall();

}  // namespace platform::terminal
