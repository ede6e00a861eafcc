#pragma once
#include <cstdint>

namespace platform {

// Pauses the program; the screen is presented first.
void PauseMs(int milliseconds);

// A steady clock in microseconds that never runs backwards. Simulated by the
// headless backend.
int64_t NowMicros();

// The wait for the display's vertical retrace. Text mode has nothing to
// synchronise with here, so it returns at once.
void WaitVerticalRetrace();

}  // namespace platform
