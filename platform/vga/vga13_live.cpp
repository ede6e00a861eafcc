#include "platform/vga/vga13_live.h"

#include <chrono>

namespace platform {

void LiveScreen::Sleep(int milliseconds) {
  int64_t until = NowMicros() + int64_t(milliseconds) * 1000;
  for (;;) {
    int64_t left = until - NowMicros();
    if (left <= 0) return;
    PumpInput(int((left + 999) / 1000));
  }
}

int64_t LiveScreen::NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void LiveScreen::TakeOver() {
  previous_ = &CurrentBackend();
  SetBackend(this);
}

void LiveScreen::GiveBack() {
  if (previous_ != nullptr) SetBackend(previous_);
  previous_ = nullptr;
}

}  // namespace platform
