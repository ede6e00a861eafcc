#pragma once

namespace platform {

enum class ShellOutcome {
  kRan,          // the shell ran and ended (whatever its status)
  kOutOfMemory,  // the system could not give it the memory to start
  kCannotStart,  // anything else that kept it from starting
};

// Runs the user's shell ($SHELL, else /bin/sh) interactively with the
// terminal handed over, and takes the terminal back afterwards.
ShellOutcome RunShell();

}  // namespace platform
