#pragma once
#include <string>

#include "platform/text/command_line.h"

namespace cellsmith {

// What the command line asked for. An option is one line of the table in
// command_line.cpp and, where it sets something, a field here.
struct CommandLine {
  bool help = false;     // --help: the usage text, nothing else
  bool version = false;  // --version: the name and version, nothing else
  std::string file;      // FILE: loaded at start; "" starts a blank canvas
};

// Fills line from the arguments; on an error culprit names the argument at
// fault (platform::CommandLineErrorText makes the message).
platform::CommandLineError ParseCommandLine(int argc, const char* const* argv, CommandLine& line,
                                            std::string& culprit);

std::string UsageText();

// "cellsmith" and the version, for --version.
extern const char kVersionLine[];

}  // namespace cellsmith
