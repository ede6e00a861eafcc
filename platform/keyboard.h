#pragma once
#include <string>

#include "platform/scan_codes.h"

namespace platform {

// A key as the programs compare it: empty (none waiting), one byte (an
// ordinary key, its CP437 code), or 0 followed by the scan code (extended).
using Key = std::string;

Key ExtendedKey(ScanCode code);
Key CharKey(unsigned char c);

// Returns the key waiting, without waiting for one. The screen is presented
// first, so whatever the program wrote is on show while it polls. A backend
// may wait a few milliseconds for input when none is pending so that an idle
// loop does not burn a core; the headless backend never waits.
Key PollKey();

// Polls until a key arrives.
Key WaitForKey();

// Backend side: queue a decoded key for the program.
void PushKey(const Key& key);
bool KeyWaiting();
void ClearKeys();

}  // namespace platform
