#include "platform/text/backend.h"

#include <chrono>
#include <thread>

#include "platform/text/keyboard.h"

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
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  int64_t NowMicros() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  ShellOutcome RunShell() override { return ShellOutcome::kCannotStart; }
};

NullBackend gNullBackend;
Backend* gBackend = &gNullBackend;
TerminationHook gTerminationHook = nullptr;

}  // namespace

void SetBackend(Backend* backend) { gBackend = backend ? backend : &gNullBackend; }
Backend& CurrentBackend() { return *gBackend; }

void ResetPlatformState() {
  ClearKeys();
  ResetTextScreenState();
  ResetMouseState();
  gTerminationHook = nullptr;
}

void SetTerminationHook(TerminationHook hook) { gTerminationHook = hook; }
TerminationHook CurrentTerminationHook() { return gTerminationHook; }

}  // namespace platform
