#include "reelpak/reelpak.h"

#include <cstdio>

#include "platform/text/keyboard.h"
#include "platform/vga/vga13.h"

namespace reelpak {

void reelpak_print(const char* text) {
  if (platform::CaptionVga(text)) return;
  std::fputs(text, stdout);
  std::fflush(stdout);
}

int reelpak_play(const char* name, const reelpak_options& o) {
  int previous_mode = platform::dos_get_vmode();
  platform::dos_set_vmode(platform::kVgaMode);
  if (platform::dos_get_vmode() != platform::kVgaMode) {
    reelpak_print("Not a vga/mcga display\n");
    return kNotVgaDisplay;
  }
  int result = self_fli_play(name, o.speed, o.p, o.a, o.w, o.t, o.k);
  if (result == 0 && o.w == 1 && o.p == 0) platform::WaitForKey();
  if (o.k == 0) platform::dos_set_vmode(previous_mode);
  if (platform::TakeBreakRequest()) return kInterrupted;
  if (result >= 0) return 0;
  reelpak_print(platform::fli_error_message(result));
  reelpak_print("\n");
  return kPlaybackErrorBase - result;
}

int reelpak_main(int argc, char** argv, const char* own_file) {
  // The program reads itself through the link the kernel keeps to its file:
  // a file of its name in the current directory is a stranger's, and an
  // installed program has none there.
  platform::dos_handle self = platform::dos_open(own_file, platform::kDosOpenRead);
  if (self == 0) {
    reelpak_print("\nCannot open REELPAK conversion utility\n");
    return kCannotOpenSelf;
  }
  int code = 0;
  if (platform::dos_length(self) == ProgramLength) {
    code = reelpak_converter_command(self, argc, argv);
  } else {
    reelpak_options options;
    if (reelpak_parse_options(argc, argv, options)) code = reelpak_play(own_file, options);
  }
  platform::dos_close(self);
  return code;
}

}  // namespace reelpak
