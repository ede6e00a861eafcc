#include <cstdio>
#include <string>

#include "memberform/memberform.h"
#include "platform/files/dos_errors.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/text/command_line.h"

namespace {

const platform::ProgramTexts kTexts = {
    "memberform",
    "memberform 1.0",
    "Usage: memberform [OPTION]\n"
    "Apply to the group as a courier, distribution site, artist or coder: answer\n"
    "the questions of the chosen application, and memberform leaves them in\n"
    "ZUMxxAPP.TXT (xx your abbreviation) in the current folder, to send in.\n",
    "",
};

}  // namespace

int main(int argc, char** argv) {
  const char* none = nullptr;
  // Answered before the terminal is touched: its modes stay as they are.
  int answer = platform::AnswerHelpAndVersion(argc, argv, 0, kTexts, none);
  if (answer >= 0) return answer;
  platform::IgnoreFileSizeSignal();
  std::string error;
  platform::terminal::Options options;
  options.idleWaitMs = 100;
  options.alternateScreen = true;
  if (!platform::terminal::Install(options, error)) {
    std::fprintf(stderr, "memberform: %s\n", error.c_str());
    return 1;
  }
  int code = memberform::RunMemberform();
  // The form's screen goes with the terminal's alternate screen; the credit
  // line it ends with is to stay.
  if (code == 0) platform::terminal::SetFarewell(memberform::kCreditLine);
  platform::terminal::Uninstall();
  return code;
}
