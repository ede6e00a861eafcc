#include "platform/text/keyboard.h"
#include "platform/vga/pc_clock.h"
#include "platform/vga/vga13.h"
#include "reelpak/reelpak.h"

namespace reelpak {
namespace {

constexpr int kUnitsPerSpeedStep = 65;
// About one retrace period (1/70 s) in clock units.
constexpr uint32_t kOnTimeUnits = 67;
constexpr char kEsc = 27;

struct play_state {
  int i = 0;               // index of the image to be shown next; 0 is the ring frame
  int n = 0;               // frames in the animation, the ring frame not counted
  int cycles = 0;          // cycles completed
  int last_count = 0;      // times i has reached n - 1
  int speed = 9;           // speed index; digit keys change it
  uint32_t last_time = 0;  // clock when the last frame was due
  uint32_t pause = 0;      // clock units between frames
};

// Clock values are compared by their difference, so the 32-bit count may
// wrap without stopping playback.
bool Before(uint32_t clock, uint32_t deadline) { return int32_t(clock - deadline) < 0; }

// After a frame: false when the key waiting ends playback.
bool TakeKey(int a, play_state& s) {
  platform::Key key = platform::PollKey();
  if (key.empty()) return true;
  if (a == 1 || key == platform::Key(1, kEsc)) return false;
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
    s.speed = 9 - (key[0] - '0');
    s.pause = uint32_t(s.speed * kUnitsPerSpeedStep);
  }
  return true;
}

// One frame step: 1 to go on, 0 when the stop rule or a key ends playback,
// a kit error code when the frame cannot be shown.
int Step(platform::dos_handle handle, play_state& s, int p, int a, int k, int t,
         self_fli_until_fn until) {
  // Wrapping before the last-frame test is the same for two or more frames
  // and lets a one-frame animation count its cycles for /t.
  if (++s.i >= s.n) s.i = 0;
  if (s.i == s.n - 1) ++s.last_count;
  uint32_t deadline = s.last_time + s.pause;
  uint32_t now;
  for (;;) {
    if (until(s.i, s.n, s.cycles, s.speed, p, a, k, t, s.last_count) == 0) return 0;
    now = platform::aa_getclock();
    if (!Before(now, deadline)) break;
    // One sleep, to the retrace the frame goes at, instead of a busy wait or
    // a sleep to the deadline and another to the retrace; the stop rule is
    // asked again when it ends.
    platform::SleepToVgaRetraceFor(platform::aa_clock_moment(deadline));
  }
  // Up to a retrace period past the deadline (woken late, or the last
  // frame's retrace came after it) the next deadline follows from this one,
  // so that lateness never adds up, and the frame goes at the first retrace
  // at or after its deadline even where the last frame went at that one.
  // Further behind (slower than the speed asks, a pause for a key), and at
  // the fastest speed, the count starts from now and the frame takes the
  // next retrace of its own.
  bool held = s.pause > 0 && Before(now, deadline + kOnTimeUnits);
  s.last_time = held ? deadline : now;
  int err = held ? platform::fli_next_frame(handle, platform::aa_clock_moment(deadline))
                 : platform::fli_next_frame(handle);
  if (err < 0) return err;
  return TakeKey(a, s) ? 1 : 0;
}

int PlayCycles(platform::dos_handle handle, play_state& s, int p, int a, int k, int t,
               self_fli_until_fn until) {
  int32_t second_frame = platform::dos_tell(handle);
  for (;; ++s.cycles) {
    if (platform::dos_seek(handle, second_frame, platform::kDosSeekSet) != second_frame) {
      return platform::kFliSeekError;
    }
    for (int step = 0; step < s.n; ++step) {
      int go_on = Step(handle, s, p, a, k, t, until);
      if (go_on <= 0) return go_on;
    }
  }
}

}  // namespace

int self_fli_until(const char* name, int speed, int p, int a, int, int t, int k,
                   self_fli_until_fn until) {
  play_state s;
  s.speed = speed;
  platform::aa_goclock();
  platform::fli_header header;
  platform::dos_handle handle = self_fli_open(name, header);
  if (handle < 0) return handle;
  s.n = header.frame_count;
  // With no frames the cycle would spin without showing anything or looking
  // at the keys. With one, that image is also the last of every cycle, so
  // the stop rule is not asked before it is first shown.
  int err = 0;
  if (s.n > 0 && (s.n == 1 || until(0, s.n, 0, speed, p, a, k, t, 0) != 0)) {
    err = platform::fli_next_frame(handle);
    if (err == 0) {
      s.last_time = platform::aa_getclock();
      s.pause = uint32_t(speed * kUnitsPerSpeedStep);
      err = PlayCycles(handle, s, p, a, k, t, until);
    }
  }
  platform::dos_close(handle);
  return err;
}

}  // namespace reelpak
