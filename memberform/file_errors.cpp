#include "memberform/file_errors.h"

#include <cerrno>
#include <cstdio>

#include "memberform/program_state.h"
#include "platform/files/dos_errors.h"
#include "platform/text/tty_console.h"

namespace memberform {
namespace {

constexpr int kWriteIncomplete = 101;
// The runtime's numbers for the disk driver's critical errors start here.
constexpr int kCriticalErrorBase = 150;
constexpr int kWriteProtect = 0;
constexpr int kWriteFault = 10;
constexpr int kGeneralFailure = 12;
// What a shell expects of a program that Ctrl+C ended (128 + SIGINT), so
// that a script running it stops as it would for any other.
constexpr int kBreakExitCode = 130;

}  // namespace

int RuntimeErrorNumber(FileStep step, int errnoValue) {
  bool writing = step == FileStep::kWrite || step == FileStep::kClose;
  if (errnoValue == EROFS) return kCriticalErrorBase + kWriteProtect;
  if (errnoValue == EIO) return kCriticalErrorBase + (writing ? kWriteFault : kGeneralFailure);
  if (step == FileStep::kWrite) return kWriteIncomplete;
  return int(platform::DosErrorFromErrno(errnoValue));
}

bool EndOnFileError(FileStep step, int errorNumber) {
  char report[48];
  std::snprintf(report, sizeof report, "Runtime error %03d at %04X:%04X.\r\n", errorNumber,
                unsigned(step), unsigned(gState.linesWritten) & 0xFFFFu);
  platform::ConsoleWriteIgnoringBreak(report);
  gState.exitCode = errorNumber;
  return false;
}

bool EndOnBreak() {
  platform::ConsoleReportBreak();
  gState.exitCode = kBreakExitCode;
  return false;
}

}  // namespace memberform
