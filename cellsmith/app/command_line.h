#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "platform/text/command_line.h"

namespace cellsmith {

// What the command line asked for. An option is one line of the table in
// command_line.cpp and, where it sets something, a field here.
struct CommandLine {
  bool help = false;     // --help: the usage text, nothing else
  bool version = false;  // --version: the name and version, nothing else
  bool window = false;   // --window: the editor in a window, not the terminal
  std::string file;      // FILE: loaded at start; "" starts a blank canvas
  bool serve = false;    // --serve FILE: hold FILE as a joint for several artists
  std::string socket;    // --socket PATH: the joint's socket instead of the default
  bool join = false;     // --join [PATH|NAME]: edit a served joint's canvas
  std::string joint;     // what --join was given
  bool keys = false;     // --keys: the commands a key file can bind, nothing else
  // --size WxH: the text as given, and the blank canvas's width and height
  // at start (0 by 0 when it was not given or is no size).
  const char* size = nullptr;
  int columns = 0;
  int lines = 0;
  std::vector<std::string> fontFolders;  // --fonts DIR, each time it is given
  std::string reference;  // --reference IMAGE.png: a picture behind the canvas to draw over
};

// Fills line from the arguments; after an error culprit is the argument at
// fault.
platform::CommandLineError ParseCommandLine(int argc, const char* const* argv, CommandLine& line,
                                            const char*& culprit);

// What main does first, before the terminal is touched: the exit code after
// --help, --version, --keys or an error, or -1 to start the editor.
int AnswerCommandLine(const CommandLine& line, platform::CommandLineError error,
                      const char* culprit);

void PrintUsage(std::FILE* to);

}  // namespace cellsmith
