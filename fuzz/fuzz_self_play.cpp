// A self-playing program as a user starts it: the input is the animation
// appended to the program file, from its 128-byte header on. Opening, the
// header, the first frame and the cycles all run, on a display that shows
// nothing and a clock that costs no real time.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_no_display.h"
#include "platform/text/headless_backend.h"
#include "platform/vga/vga13.h"
#include "reelpak/reelpak.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An input of no bytes would leave a file of the converter's length.
  if (size == 0) return 0;
  static platform::headless::Options options = [] {
    platform::headless::Options o;
    o.idlePollsAfterEnd = -1;  // no keys: playback ends by /t or an error
    return o;
  }();
  static platform::headless::Session session(platform::headless::Script{}, options);
  static FuzzNoDisplay display;
  static int fd = -1;
  static std::string self;
  if (fd < 0) {
    fd = ::memfd_create("self-playing", 0);
    self = "/proc/self/fd/" + std::to_string(fd);
    platform::SetVgaDisplay(&display);
    // The messages of a failed playback are the expected outcome here.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 0;
  }
  // The program part stays a hole in the file: only its length matters.
  if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, reelpak::ProgramLength) != 0 ||
      ::pwrite(fd, data, size, reelpak::ProgramLength) != ssize_t(size)) {
    return 0;
  }
  // Two cycles at full speed: every frame the file holds is reached, and
  // the loop comes round to the second frame again.
  char name[] = "DEMO.EXE";
  char cycles[] = "/t2";
  char speed[] = "/s9";
  char* argv[] = {name, cycles, speed, nullptr};
  reelpak::reelpak_main(3, argv, self.c_str());
  return 0;
}
