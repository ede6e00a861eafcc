#include <cstdio>
#include <cstring>
#include <string>

#include "cellsmith/core/display_choice.h"
#include "cellsmith/core/editor.h"
#include "cellsmith/core/png_export.h"
#include "platform/files/dos_errors.h"

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();
  if (argc > 1 && std::strcmp(argv[1], "--png") == 0) {
    return cellsmith::PngCommand(argc - 2, argv + 2);
  }
  bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
  std::string error;
  if (!cellsmith::InstallDisplay(window, error)) {
    std::fprintf(stderr, "cellsmith: %s\n", error.c_str());
    return 1;
  }
  int code = cellsmith::RunEditor();
  cellsmith::UninstallDisplay();
  return code;
}
