#include <cstdio>
#include <string>

#include "cellsmith/core/command_line.h"
#include "cellsmith/core/editor.h"
#include "cellsmith/core/rescue_dump.h"
#include "platform/files/dos_errors.h"
#include "platform/terminal/terminal_backend.h"

int main(int argc, char** argv) {
  cellsmith::CommandLine line;
  const char* culprit = nullptr;
  platform::CommandLineError error = cellsmith::ParseCommandLine(argc, argv, line, culprit);
  // Answered before the terminal is touched: its modes stay as they are.
  int answer = cellsmith::AnswerCommandLine(line, error, culprit);
  if (answer >= 0) return answer;
  platform::IgnoreFileSizeSignal();
  std::string problem;
  platform::terminal::Options options;
  options.escapePrefix = true;  // Esc then a key is Alt with that key
  options.idleWaitMs = 100;
  if (!platform::terminal::Install(options, problem)) {
    std::fprintf(stderr, "cellsmith: %s\n", problem.c_str());
    return 1;
  }
  cellsmith::RescueOnOutOfMemory(platform::terminal::Uninstall);
  int code = cellsmith::RunEditor(line.file);
  platform::terminal::Uninstall();
  return code;
}
