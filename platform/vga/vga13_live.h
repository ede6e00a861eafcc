#pragma once
#include "platform/text/backend.h"
#include "platform/vga/vga13.h"

namespace platform {

// What the window and the terminal share while mode 0x13 is on them: they
// are the platform backend too, on the real clock, and a sleep keeps
// handling their input so that they stay responsive.
class LiveScreen : public Backend, public VgaDisplay {
 public:
  void Present(const Frame&) override {}  // the text screen is not on show
  void Sleep(int milliseconds) override;
  void SleepUntil(int64_t micros) override;
  int64_t NowMicros() override;
  ShellOutcome RunShell() override { return ShellOutcome::kCannotStart; }

 protected:
  // Becomes the backend / gives the backend back.
  void TakeOver();
  void GiveBack();

 private:
  Backend* previous_ = nullptr;
};

}  // namespace platform
