/*
 * Queues decoded keys in arrival order: PushKey adds at the back and PollKey takes from the front,
 * letting the backend pump input first when the queue is empty.
 */
#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"

namespace platform {
namespace {

std::deque<Key> gKeys;

}  // namespace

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
  // An empty key means none waiting, so it must never enter the queue.
  if (!key.empty()) gKeys.push_back(key);
}
bool KeyWaiting() { return !gKeys.empty(); }
void ClearKeys() { gKeys.clear(); }

}  // namespace platform
