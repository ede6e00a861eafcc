/*
 * Passes each shell request to the backend current at the call.
 */
#include "platform/shell.h"

#include "platform/backend.h"

namespace platform {

ShellOutcome RunShell() { return CurrentBackend().RunShell(); }

}  // namespace platform
