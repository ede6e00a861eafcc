#include "platform/text/keyboard.h"
#include "reelpak/reelpak.h"

namespace reelpak {
namespace {

constexpr char kEsc = 27;

// The last-frame count at which the /p pause last waited. The stop rule is
// consulted again and again while the pause before a frame runs out; a key
// that ends the /p pause early must not start a second one for that image.
int gPausedAtCount = -1;

}  // namespace

int self_fli_play(const char* name, int speed, int p, int a, int w, int t, int k) {
  gPausedAtCount = -1;
  return self_fli_until(name, speed, p, a, w, t, k, self_fli_until_key);
}

int self_fli_until_key(int i, int n, int, int, int p, int a, int, int t, int last_count) {
  if (t > 0 && i == n - 1 && last_count == t) return 0;
  if (i == n - 1 && p == 1 && last_count != gPausedAtCount) {
    gPausedAtCount = last_count;
    platform::Key key = platform::WaitForKey();
    if (a == 1 || key == platform::Key(1, kEsc)) return 0;
  }
  return 1;
}

}  // namespace reelpak
