#pragma once
#include <string>

#include "platform/text/scan_codes.h"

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

// Esc followed within a second by a key stands for Alt with that key, for
// terminals that cannot send Alt; Esc alone then counts only once the second
// has passed. A program turns it on where Esc alone is not urgent (the
// editor's canvas, where it types character 27) and leaves it off where Esc
// must act at once (dialogs). Backends without the ambiguity ignore it.
void SetEscapePrefix(bool on);
bool EscapePrefix();
// A descriptor the program also waits on (a connection it keeps open):
// input there ends a backend's wait for keys as a key would, and the next
// poll returns empty at once. -1 for none.
void WatchDescriptor(int fd);
int WatchedDescriptor();

// Ctrl+Break. A program that handles it turns requests on; an interrupt
// (SIGINT, or whatever the backend maps to it) then sets a flag that the
// program takes at its next key read or screen output. Programs that do not
// turn it on are ended by SIGINT like by SIGTERM.
void EnableBreakRequests(bool on);
bool BreakRequestsEnabled();
void RequestBreak();      // backend side; async-signal-safe
bool TakeBreakRequest();  // reads and clears the flag

}  // namespace platform
