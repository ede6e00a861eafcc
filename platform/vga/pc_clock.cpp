#include "platform/vga/pc_clock.h"

#include "platform/text/timer.h"

namespace platform {
namespace {

int64_t gEpochMicros = 0;
constexpr int64_t kMicrosPerSecond = 1000000;

// Units since aa_goclock, not yet cut to 32 bits.
int64_t UnitsNow() {
  int64_t micros = NowMicros() - gEpochMicros;
  if (micros < 0) micros = 0;
  return micros * kTimerInputHz / (kTimerPeriodsPerUnit * kMicrosPerSecond);
}

}  // namespace

void aa_goclock() { gEpochMicros = NowMicros(); }

uint32_t aa_getclock() { return uint32_t(UnitsNow()); }

int64_t aa_clock_moment(uint32_t count) {
  int64_t now = UnitsNow();
  // Compared by their difference, as the play loop compares them, so that
  // the 32-bit count may wrap.
  int64_t units = now + int32_t(count - uint32_t(now));
  return gEpochMicros + aa_clock_micros(units < 0 ? 0 : units);
}

void aa_sleep_until(uint32_t deadline) {
  if (int32_t(deadline - aa_getclock()) <= 0) return;
  PauseUntilMicros(aa_clock_moment(deadline));
}

int64_t aa_clock_micros(int64_t units) {
  int64_t scale = kTimerPeriodsPerUnit * kMicrosPerSecond;
  return (units * scale + kTimerInputHz - 1) / kTimerInputHz;
}

}  // namespace platform
