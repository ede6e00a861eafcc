/*
 * Forwards the call to whichever backend is current and returns its outcome.
 */
#include "platform/text/shell.h"

#include "platform/text/backend.h"

namespace platform {

ShellOutcome RunShell() { return CurrentBackend().RunShell(); }

}  // namespace platform
