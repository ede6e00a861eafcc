#include <cstdio>
#include <string>

#include "memberform/memberform.h"
#include "platform/files/dos_errors.h"
#include "platform/terminal/terminal_backend.h"

int main() {
  platform::IgnoreFileSizeSignal();
  std::string error;
  platform::terminal::Options options;
  options.idleWaitMs = 100;
  if (!platform::terminal::Install(options, error)) {
    std::fprintf(stderr, "memberform: %s\n", error.c_str());
    return 1;
  }
  int code = memberform::RunMemberform();
  platform::terminal::Uninstall();
  return code;
}
