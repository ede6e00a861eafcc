#pragma once
#include <cstdint>

namespace platform {

// Pauses the program; the screen is presented first.
void PauseMs(int milliseconds);

// A steady clock in microseconds that never runs backwards. Simulated by the
// headless backend.
int64_t NowMicros();

// Today's date by the local clock, as DOS's get-date service gives it:
// year (for example 2024), month 1-12, day 1-31.
void LocalDate(int& year, int& month, int& day);

// The wait for the display's vertical retrace. Text mode has nothing to
// synchronise with here, so it returns at once.
void WaitVerticalRetrace();

}  // namespace platform
