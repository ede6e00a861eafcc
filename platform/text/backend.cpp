/*
 * Holds the one backend pointer behind the platform's display, input and clock, with the
 * termination hook beside it. The pointer starts at a backend that shows nothing, and
 * SetBackend(nullptr) goes back to it, so CurrentBackend has an object to return at all times.
 * Backends aren't owned and must stay alive while installed.
 */
#include "platform/text/backend.h"

#include <ctime>

#include "platform/text/clipboard.h"
#include "platform/text/keyboard.h"
#include "platform/text/timer.h"
#include "platform/text/tty_console.h"

namespace platform {

void ResetTextScreenState();
void ResetMouseState();

namespace {

// Shows nothing and delivers no input: what a program sees before a real
// backend is installed.
class NullBackend final : public Backend {
 public:
  void Present(const Frame&) override {}
  void PumpInput(int) override {}
  void Sleep(int milliseconds) override {
    SleepUntilMonotonic(MonotonicMicros() + int64_t(milliseconds) * 1000);
  }
  void SleepUntil(int64_t micros) override { SleepUntilMonotonic(micros); }
  int64_t NowMicros() override { return MonotonicMicros(); }
  ShellOutcome RunShell() override { return ShellOutcome::kCannotStart; }
};

NullBackend gNullBackend;
Backend* gBackend = &gNullBackend;
TerminationHook gTerminationHook = nullptr;

}  // namespace

void Backend::SleepUntil(int64_t micros) {
  // The clock is read again after each Sleep, so one that ends early is followed by another.
  // Rounding up turns 1500 left into Sleep(2), and 1 left into Sleep(1) rather than a spin on
  // Sleep(0).
  for (int64_t left = micros - NowMicros(); left > 0; left = micros - NowMicros()) {
    Sleep(int((left + 999) / 1000));
  }
}

void Backend::LocalDate(int& year, int& month, int& day) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  year = local.tm_year + 1900;
  month = local.tm_mon + 1;
  day = local.tm_mday;
}

void SetBackend(Backend* backend) { gBackend = backend ? backend : &gNullBackend; }
Backend& CurrentBackend() { return *gBackend; }

void ResetPlatformState() {
  ClearKeys();
  ClearPastes();
  // Calls SetPasteMode on the installed backend, which must therefore still be alive here.
  EnablePastes(false);
  ResetTextScreenState();
  TakeConsoleLastWords();
  ResetMouseState();
  gTerminationHook = nullptr;
}

void SetTerminationHook(TerminationHook hook) { gTerminationHook = hook; }
TerminationHook CurrentTerminationHook() { return gTerminationHook; }

}  // namespace platform
