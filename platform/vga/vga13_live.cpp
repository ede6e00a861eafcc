#include "platform/vga/vga13_live.h"

#include <cstdint>

#include "platform/text/timer.h"

namespace platform {
namespace {

// Input is waited for until the last stretch before the moment (input ends
// that wait at once and is handled, then the wait goes on); the last
// stretch is one absolute sleep, so that the wait ends at the moment itself
// whatever an input wait overshoots. Two wake-ups a wait, however long.
constexpr int64_t kLastStretchMicros = 2000;

}  // namespace

void LiveScreen::Sleep(int milliseconds) { SleepUntil(NowMicros() + int64_t(milliseconds) * 1000); }

void LiveScreen::SleepUntil(int64_t micros) {
  bool pumped = false;
  for (;;) {
    int64_t wait_ms = (micros - NowMicros() - kLastStretchMicros) / 1000;
    if (wait_ms < 1) break;
    PumpInput(int(wait_ms < INT32_MAX ? wait_ms : INT32_MAX));
    pumped = true;
  }
  // With no time to wait, input is still looked at (without waiting) once.
  if (!pumped) PumpInput(0);
  SleepUntilMonotonic(micros);
}

int64_t LiveScreen::NowMicros() { return MonotonicMicros(); }

void LiveScreen::TakeOver() {
  previous_ = &CurrentBackend();
  SetBackend(this);
}

void LiveScreen::GiveBack() {
  if (previous_ != nullptr) SetBackend(previous_);
  previous_ = nullptr;
}

}  // namespace platform
