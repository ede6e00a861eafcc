#include "platform/vga/vga13_live.h"

#include "platform/text/timer.h"

namespace platform {
namespace {

// Input is waited for in turns of a few milliseconds while more than the
// last stretch is left; the last stretch is one absolute sleep, so that the
// wait ends at the moment itself whatever an input wait overshoots.
constexpr int64_t kLastStretchMicros = 2000;
constexpr int64_t kLongestInputWaitMs = 4;

}  // namespace

void LiveScreen::Sleep(int milliseconds) { SleepUntil(NowMicros() + int64_t(milliseconds) * 1000); }

void LiveScreen::SleepUntil(int64_t micros) {
  for (;;) {
    int64_t wait_ms = (micros - NowMicros() - kLastStretchMicros) / 1000;
    if (wait_ms < 1) break;
    PumpInput(int(wait_ms < kLongestInputWaitMs ? wait_ms : kLongestInputWaitMs));
  }
  PumpInput(0);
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
