#include "platform/text/timer.h"

#include "platform/text/backend.h"
#include "platform/text/text_screen.h"

namespace platform {

void PauseMs(int milliseconds) {
  Present();
  if (milliseconds > 0) CurrentBackend().Sleep(milliseconds);
}

int64_t NowMicros() { return CurrentBackend().NowMicros(); }

void WaitVerticalRetrace() {}

}  // namespace platform
