#include <cstdio>
#include <cstring>
#include <string>

#include "cellsmith/core/cat_command.h"
#include "cellsmith/core/command_line.h"
#include "cellsmith/core/display_choice.h"
#include "cellsmith/core/editor.h"
#include "cellsmith/core/png_export.h"
#include "cellsmith/core/rescue_dump.h"
#include "platform/files/dos_errors.h"

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();
  // --png and --cat are modes of their own with their own options, and need
  // no terminal.
  if (argc > 1 && std::strcmp(argv[1], "--png") == 0) {
    return cellsmith::PngCommand(argc - 2, argv + 2);
  }
  if (argc > 1 && std::strcmp(argv[1], "--cat") == 0) {
    return cellsmith::CatCommand(argc - 2, argv + 2);
  }
  cellsmith::CommandLine line;
  const char* culprit = nullptr;
  platform::CommandLineError error = cellsmith::ParseCommandLine(argc, argv, line, culprit);
  // Answered before the terminal is touched: its modes stay as they are.
  int answer = cellsmith::AnswerCommandLine(line, error, culprit);
  if (answer >= 0) return answer;
  std::string problem;
  if (!cellsmith::InstallDisplay(line.window, problem)) {
    std::fprintf(stderr, "cellsmith: %s\n", problem.c_str());
    return 1;
  }
  cellsmith::RescueOnOutOfMemory(cellsmith::UninstallDisplay);
  int code = cellsmith::RunEditor(line.file);
  cellsmith::UninstallDisplay();
  return code;
}
