#include <cstdio>
#include <string>

#include "cellsmith/core/editor.h"
#include "platform/files/dos_errors.h"
#include "platform/terminal/terminal_backend.h"

int main() {
  platform::IgnoreFileSizeSignal();
  std::string error;
  if (!platform::terminal::Install(error)) {
    std::fprintf(stderr, "cellsmith: %s\n", error.c_str());
    return 1;
  }
  int code = cellsmith::RunEditor();
  platform::terminal::Uninstall();
  return code;
}
