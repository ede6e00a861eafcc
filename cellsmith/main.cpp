#include <cstdio>
#include <cstring>
#include <string>

#include "cellsmith/core/cat_command.h"
#include "cellsmith/core/command_line.h"
#include "cellsmith/core/display_choice.h"
#include "cellsmith/core/editor.h"
#include "cellsmith/core/png_export.h"
#include "cellsmith/core/rescue_dump.h"
#include "cellsmith/joint/client.h"
#include "cellsmith/joint/server.h"
#include "cellsmith/joint/socket_path.h"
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
  // A joint's server needs no terminal; joining is settled before the
  // terminal is touched, so a refusal reads as a plain message.
  if (line.serve) return cellsmith::joint::RunServer({line.file, line.socket});
  if (line.join) {
    std::string problem;
    std::string target = cellsmith::joint::JoinTarget(
        line.joint.empty() && !line.socket.empty() ? line.socket : line.joint, problem);
    if (target.empty() ||
        !cellsmith::joint::JoinJoint(target, cellsmith::joint::ArtistName(), problem)) {
      std::fprintf(stderr, "cellsmith: %s\n", problem.c_str());
      return 1;
    }
    cellsmith::joint::AttachToEditor();
  }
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
