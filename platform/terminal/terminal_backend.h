#pragma once
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/terminal/term_render.h"

namespace platform::terminal {

inline constexpr int kWaitForInput = -1;

struct Options {
  int inputFd = STDIN_FILENO;    // must be a terminal
  int outputFd = STDOUT_FILENO;  // must be a terminal
  // Process-wide handling of termination, stop, resize and fatal signals.
  // Tests and benchmarks that drive a pseudo-terminal leave it off.
  bool takeSignals = true;
  // Colour depth; taken from TERM and COLORTERM unless set.
  bool colourDepthGiven = false;
  term::ColourDepth colourDepth = term::ColourDepth::k24Bit;
  // A program that only polls keys while nothing happens may have its
  // back-to-back polls wait this long (0: the short wait only; kWaitForInput:
  // until something happens); input, signals, the blink clock and the key
  // decoder's own deadlines end the wait at once. Not for programs that
  // poll between timed work (a player).
  int idleWaitMs = 0;
  // How long the start-up questions may wait for the terminal's answers
  // (terminals answer at once; the time is for a terminal that stays mute).
  int answerTimeoutMs = 500;
  // Questions asked before Install whose answers did not come in time (the
  // player's picture questions): their attributes answer may still arrive
  // first, and their answers must not be typed either.
  int earlierUnanswered = 0;
  // Leaving draws the program's last text frame (its farewell). Off for a
  // picture that covers the text screen and clears it on leaving: the text
  // frame would flash up in between.
  bool presentOnLeave = true;
  // The program runs on the terminal's alternate screen where it has one, so
  // that the shell's screen is back afterwards. Not for a program whose
  // last picture is to stay (the player).
  bool alternateScreen = false;
  // The terminal is asked whether it speaks the kitty graphics protocol (not
  // inside tmux or screen, nor on the Linux console): where it does, a
  // reference picture goes under the text.
  bool askImages = false;
};

// Takes over the controlling terminal (raw mode, mouse reports, Meta keys,
// handling of signals) and installs the terminal backend. It asks the
// terminal what it has (cursor style, modes, 24-bit colour) and for 80 x 25
// when it is smaller, so that leaving gives it all back. On failure returns
// false with a message for the user.
bool Install(std::string& error);
bool Install(const Options& options, std::string& error);

// Gives the terminal back as it was found; the last screen stays visible.
// Safe to call more than once.
void Uninstall();

// A line (CP437) for the shell's screen once the terminal is given back,
// where the program's own screen goes away on leaving (the alternate
// screen): a farewell drawn on the program's screen would be lost. The
// console's last words (tty_console.h) follow it there. Without the
// alternate screen the program's last screen stays and neither is written.
void SetFarewell(const std::string& line);

// Whether the program has the terminal's alternate screen: what it draws
// goes when the terminal is given back.
bool OnAlternateScreen();

// Bytes written to the terminal since Install, for measurements.
uint64_t BytesWritten();

}  // namespace platform::terminal
