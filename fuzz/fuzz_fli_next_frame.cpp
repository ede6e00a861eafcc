// Frames read from a file as the player reads them: the input is five bytes
// that choose the picture (width, height, format), then the part of a program
// file after the animation's header.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_no_display.h"
#include "platform/text/headless_backend.h"
#include "platform/vga/fli_kit.h"
#include "platform/vga/vga13.h"

namespace {

int gFd = -1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The simulated clock: waits for the retrace cost no real time.
  static platform::headless::Options options = [] {
    platform::headless::Options o;
    o.idlePollsAfterEnd = -1;
    return o;
  }();
  static platform::headless::Session session(platform::headless::Script{}, options);
  static FuzzNoDisplay display;
  if (gFd < 0) {
    gFd = ::memfd_create("fli", 0);
    platform::SetVgaDisplay(&display);
    platform::SetVideoMode(platform::kVgaMode);
  }
  if (size < 5) return 0;
  platform::fli_picture picture;
  picture.width = uint16_t(platform::fli_le16(data) % (platform::kVgaWidth + 1));
  picture.height = uint16_t(platform::fli_le16(data + 2) % (platform::kVgaHeight + 1));
  picture.flc = (data[4] & 1) != 0;
  platform::fli_use_picture(picture);
  data += 5;
  size -= 5;
  if (::ftruncate(gFd, 0) != 0 || ::pwrite(gFd, data, size, 0) != ssize_t(size)) return 0;
  ::lseek(gFd, 0, SEEK_SET);
  platform::dos_handle handle = gFd + 1;  // the kit's handles are descriptors plus one
  for (int frame = 0; frame < 64; ++frame) {
    if (platform::fli_next_frame(handle) < 0) break;
  }
  return 0;
}
