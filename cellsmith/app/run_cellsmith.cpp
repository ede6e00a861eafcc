#include "cellsmith/app/run_cellsmith.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cellsmith/app/command_line.h"
#include "cellsmith/app/display_choice.h"
#include "cellsmith/app/key_file.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/app/reference_image.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/edit/rescue_dump.h"
#include "cellsmith/joint/client.h"
#include "cellsmith/joint/server.h"
#include "cellsmith/joint/socket_path.h"
#include "cellsmith/render/cat_command.h"
#include "cellsmith/render/fli_command.h"
#include "cellsmith/render/png_export.h"
#include "cellsmith/render/tdf_command.h"
#include "platform/files/dos_errors.h"

namespace cellsmith {

int RunCellsmith(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();
  // --png and --cat are modes of their own with their own options, and need
  // no terminal.
  if (argc > 1 && std::strcmp(argv[1], "--png") == 0) {
    return PngCommand(argc - 2, argv + 2);
  }
  if (argc > 1 && std::strcmp(argv[1], "--cat") == 0) {
    return CatCommand(argc - 2, argv + 2);
  }
  if (argc > 1 && std::strcmp(argv[1], "--tdf") == 0) return TdfCommand(argc - 2, argv + 2);
  if (argc > 1 && std::strcmp(argv[1], "--fli") == 0) return FliCommand(argc - 2, argv + 2);
  if (argc > 1 && std::strcmp(argv[1], "--timelapse") == 0) {
    return TimelapseCommand(argc - 2, argv + 2);
  }
  CommandLine line;
  const char* culprit = nullptr;
  platform::CommandLineError error = ParseCommandLine(argc, argv, line, culprit);
  // Answered before the terminal is touched: its modes stay as they are.
  int answer = AnswerCommandLine(line, error, culprit);
  if (answer >= 0) return answer;
  // A joint's server needs no terminal; joining is settled before the
  // terminal is touched, so a refusal reads as a plain message.
  if (line.serve) return joint::RunServer({line.file, line.socket});
  if (line.join) {
    std::string problem;
    std::string target = joint::JoinTarget(
        line.joint.empty() && !line.socket.empty() ? line.socket : line.joint, problem);
    if (target.empty() || !joint::JoinJoint(target, joint::ArtistName(), problem)) {
      std::fprintf(stderr, "cellsmith: %s\n", problem.c_str());
      return 1;
    }
    joint::AttachToEditor();
  }
  std::string problem;
  // A picture that cannot be read is said before the terminal is taken.
  if (!line.reference.empty() && !LoadReference(line.reference, problem)) {
    std::fprintf(stderr, "cellsmith: --reference %s\n", problem.c_str());
    return 1;
  }
  SetStartReference(!line.reference.empty());
  if (!InstallDisplay(line.window, problem)) {
    std::fprintf(stderr, "cellsmith: %s\n", problem.c_str());
    return 1;
  }
  RescueOnOutOfMemory(UninstallDisplay);
  KeyMap keys = LoadKeyMap(KeyFilePath());
  EditorWorkspace().session.fontFolders = line.fontFolders;
  int code = RunEditor(line.file, keys, {line.columns, line.lines});
  UninstallDisplay();
  // On the shell's screen, once the editor's has gone.
  WriteKeyFileProblems(stderr, keys);
  return code;
}

}  // namespace cellsmith
