#include "platform/text/timer.h"

#include <sys/prctl.h>
#include <time.h>

#include <cerrno>
#include <ctime>

#include "platform/text/backend.h"
#include "platform/text/text_screen.h"

namespace platform {

void PauseMs(int milliseconds) {
  Present();
  if (milliseconds > 0) CurrentBackend().Sleep(milliseconds);
}

void PauseUntilMicros(int64_t micros) {
  Present();
  CurrentBackend().SleepUntil(micros);
}

int64_t NowMicros() { return CurrentBackend().NowMicros(); }

void LocalDate(int& year, int& month, int& day) { CurrentBackend().LocalDate(year, month, day); }

int64_t MonotonicMicros() {
  timespec t;
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void SleepUntilMonotonic(int64_t micros) {
  // The kernel may let a sleep run on by its timer slack (50 us unless
  // told): long enough to miss a moment the wait is for.
  static const bool kTight = ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
  (void)kTight;
  timespec t{time_t(micros / 1000000), long(micros % 1000000) * 1000};
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

void WaitVerticalRetrace() {}

}  // namespace platform
