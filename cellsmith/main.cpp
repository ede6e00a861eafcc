#include <cstdio>
#include <string>

#include "cellsmith/core/editor.h"
#include "cellsmith/core/rescue_dump.h"
#include "platform/files/dos_errors.h"
#include "platform/terminal/terminal_backend.h"

int main() {
  platform::IgnoreFileSizeSignal();
  std::string error;
  if (!platform::terminal::Install(error)) {
    std::fprintf(stderr, "cellsmith: %s\n", error.c_str());
    return 1;
  }
  cellsmith::RescueOnOutOfMemory(platform::terminal::Uninstall);
  int code = cellsmith::RunEditor();
  platform::terminal::Uninstall();
  return code;
}
