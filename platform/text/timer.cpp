#include "platform/text/timer.h"

#include <ctime>

#include "platform/text/backend.h"
#include "platform/text/text_screen.h"

namespace platform {

void PauseMs(int milliseconds) {
  Present();
  if (milliseconds > 0) CurrentBackend().Sleep(milliseconds);
}

int64_t NowMicros() { return CurrentBackend().NowMicros(); }

void LocalDate(int& year, int& month, int& day) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  year = local.tm_year + 1900;
  month = local.tm_mon + 1;
  day = local.tm_mday;
}

void WaitVerticalRetrace() {}

}  // namespace platform
