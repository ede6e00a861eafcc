#pragma once
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/terminal/term_render.h"

namespace platform::terminal {

struct Options {
  int inputFd = STDIN_FILENO;    // must be a terminal
  int outputFd = STDOUT_FILENO;  // must be a terminal
  // Process-wide handling of termination, stop, resize and fatal signals.
  // Tests and benchmarks that drive a pseudo-terminal leave it off.
  bool takeSignals = true;
  // Colour depth; taken from TERM and COLORTERM unless set.
  bool colourDepthGiven = false;
  term::ColourDepth colourDepth = term::ColourDepth::k24Bit;
};

// Takes over the controlling terminal (raw mode, mouse reports, alternate
// handling of signals) and installs the terminal backend. On failure returns
// false with a message for the user.
bool Install(std::string& error);
bool Install(const Options& options, std::string& error);

// Gives the terminal back as it was found; the last screen stays visible.
// Safe to call more than once.
void Uninstall();

// Bytes written to the terminal since Install, for measurements.
uint64_t BytesWritten();

}  // namespace platform::terminal
