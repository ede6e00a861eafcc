#pragma once
#include <termios.h>

#include <string>

namespace platform::term {

// What a signal handler needs to give the terminal back by itself: the
// terminal, its modes as found, and the bytes that reset colours, cursor
// and mouse. Called at install and whenever those bytes change.
void SetRestoreData(int fd, const termios& original, const std::string& leave);

// Puts the terminal back with async-signal-safe calls only.
void RestoreTerminalNow();

// Takes the signals that would leave the terminal in raw mode: termination
// (hang-up, terminate, interrupt) is noted for the program to act on, a
// stop from outside suspends cleanly, fatal signals restore and re-raise,
// and a resize is noted. A self-pipe wakes the input wait on each.
bool InstallSignalHandlers(std::string& error);
void RemoveSignalHandlers();

// The termination signal noted, or 0. TakeTermination says the program acts
// on it now: further requests no longer cut it short.
int PendingTermination();
void TakeTermination();
// True once after the program was continued from a stop.
bool TakeResumed();
// True once after the terminal changed size.
bool TakeResized();
// Readable when a signal arrived; -1 without signal handling.
int WakeFd();
void DrainWake();

// While the shell runs, interrupts and quits typed there are the shell's.
void IgnoreInterrupts(bool ignore);

}  // namespace platform::term
