#include <cstdio>
#include <string>

#include "cellsmith/core/editor.h"
#include "platform/files/dos_errors.h"
#include "platform/terminal/terminal_backend.h"

int main() {
  platform::IgnoreFileSizeSignal();
  std::string error;
  platform::terminal::Options options;
  options.escapePrefix = true;  // Esc then a key is Alt with that key
  options.idleWaitMs = 100;
  if (!platform::terminal::Install(options, error)) {
    std::fprintf(stderr, "cellsmith: %s\n", error.c_str());
    return 1;
  }
  int code = cellsmith::RunEditor();
  platform::terminal::Uninstall();
  return code;
}
