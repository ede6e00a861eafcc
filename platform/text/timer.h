#pragma once
#include <cstdint>

namespace platform {

// Pauses the program; the screen is presented first.
void PauseMs(int milliseconds);
// Pauses until NowMicros() reads at least micros, ending as close after that
// moment as the backend can; input is still taken meanwhile.
void PauseUntilMicros(int64_t micros);

// A steady clock in microseconds that never runs backwards. Simulated by the
// headless backend.
int64_t NowMicros();

// Today's date by the local clock, as DOS's get-date service gives it:
// year (for example 2024), month 1-12, day 1-31.
void LocalDate(int& year, int& month, int& day);

// The system's steady clock (CLOCK_MONOTONIC) in microseconds: the clock of
// every backend that runs on real time.
int64_t MonotonicMicros();
// Sleeps until MonotonicMicros() reads at least micros, with one absolute
// sleep: it ends at that moment, not at a whole number of milliseconds.
void SleepUntilMonotonic(int64_t micros);

// The wait for the display's vertical retrace. Text mode has nothing to
// synchronise with here, so it returns at once.
void WaitVerticalRetrace();

}  // namespace platform
