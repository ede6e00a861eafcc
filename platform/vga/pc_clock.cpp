#include "platform/vga/pc_clock.h"

#include "platform/text/timer.h"

namespace platform {
namespace {

int64_t gEpochMicros = 0;
constexpr int64_t kMicrosPerSecond = 1000000;

}  // namespace

void aa_goclock() { gEpochMicros = NowMicros(); }

uint32_t aa_getclock() {
  int64_t micros = NowMicros() - gEpochMicros;
  if (micros < 0) micros = 0;
  return uint32_t(micros * kTimerInputHz / (kTimerPeriodsPerUnit * kMicrosPerSecond));
}

int64_t aa_clock_micros(int64_t units) {
  int64_t scale = kTimerPeriodsPerUnit * kMicrosPerSecond;
  return (units * scale + kTimerInputHz - 1) / kTimerInputHz;
}

}  // namespace platform
