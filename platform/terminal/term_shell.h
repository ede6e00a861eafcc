#pragma once
#include <string>

#include "platform/text/shell.h"

namespace platform::term {

// $SHELL when it names a program by absolute path, else /bin/sh. A relative
// name would run whatever file of that name the current folder holds.
std::string ShellPath(const char* shellVariable);

// Runs `path` interactively on the terminal `inputFd`/`outputFd` as the
// terminal's foreground job and waits until it ends. Whether it could be
// started is told apart from how it ended: an exec failure comes back
// through a close-on-exec pipe, so a shell that exits with 127 has run.
ShellOutcome RunInteractive(const std::string& path, int inputFd, int outputFd);

}  // namespace platform::term
