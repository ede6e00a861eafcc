#pragma once
#include <cstdint>

namespace platform {

// The player's clock: 1/256 of the PC timer's 18.2 Hz tick, that is 256
// periods of its 1.193182 MHz input, about 214.6 microseconds a unit.
constexpr int64_t kTimerInputHz = 1193182;
constexpr int64_t kTimerPeriodsPerUnit = 256;

// Starts the clock. On a PC this put timer channel 0 into rate-generator
// mode; here it takes the platform clock's present reading as zero, so the
// 32-bit count lasts about ten days before it wraps.
void aa_goclock();

// Units since aa_goclock: steady and never backwards, because the platform
// clock is monotonic (no midnight reset as with the BIOS tick count).
uint32_t aa_getclock();

// Sleeps until aa_getclock() reads the deadline or later: one absolute sleep
// on the clock the count comes from (keys and window events are still taken
// meanwhile). Returns at once when the deadline is not ahead.
void aa_sleep_until(uint32_t deadline);

// Microseconds in a number of clock units (rounded up).
int64_t aa_clock_micros(int64_t units);

// The moment on the platform clock (as NowMicros reads it) when aa_getclock
// first reads the count, taken as the nearest such moment to now where the
// count has wrapped.
int64_t aa_clock_moment(uint32_t count);

}  // namespace platform
