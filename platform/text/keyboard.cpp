/*
 * Holds the queue of decoded keys between the backend, which fills it, and the program, which
 * takes them in order, along with the flags the two sides share. PollKey pumps the backend only
 * when the queue is empty, so one pump may serve several polls.
 */
#include "platform/text/keyboard.h"

#include <csignal>
#include <deque>

#include "platform/text/backend.h"

namespace platform {
namespace {

std::deque<Key> gKeys;
bool gBreakEnabled = false;
bool gEscapePrefix = false;
volatile std::sig_atomic_t gBreakRequested = 0;
int gWatchedFd = -1;

}  // namespace

// The braces give a string of two characters, the zero included.
Key ExtendedKey(ScanCode code) { return Key{'\0', char(code)}; }
Key CharKey(unsigned char c) { return Key(1, char(c)); }

Key PollKey() {
  Present();
  if (gKeys.empty()) CurrentBackend().PumpInput(gKeys.empty() ? 4 : 0);
  if (gKeys.empty()) return Key{};
  Key key = gKeys.front();
  gKeys.pop_front();
  return key;
}

Key WaitForKey() {
  for (;;) {
    Key key = PollKey();
    if (!key.empty()) return key;
  }
}

void PushKey(const Key& key) {
  // An empty key means none waiting, so a queued one would pass for an empty poll.
  if (!key.empty()) gKeys.push_back(key);
}
bool KeyWaiting() { return !gKeys.empty(); }
void ClearKeys() {
  gKeys.clear();
  gBreakEnabled = false;
  gBreakRequested = 0;
  gEscapePrefix = false;
}

void SetEscapePrefix(bool on) { gEscapePrefix = on; }
bool EscapePrefix() { return gEscapePrefix; }
void WatchDescriptor(int fd) { gWatchedFd = fd; }
int WatchedDescriptor() { return gWatchedFd; }

void EnableBreakRequests(bool on) { gBreakEnabled = on; }
bool BreakRequestsEnabled() { return gBreakEnabled; }
void RequestBreak() { gBreakRequested = 1; }
bool TakeBreakRequest() {
  bool requested = gBreakRequested != 0;
  gBreakRequested = 0;
  return requested;
}

}  // namespace platform
