#include "reelpak/reelpak.h"

#include <cstdio>

#include "platform/text/keyboard.h"
#include "platform/vga/vga13.h"
#include "reelpak/names.h"

namespace reelpak {

void reelpak_print(const char* text) {
  if (platform::CaptionVga(text)) return;
  std::fputs(text, stdout);
  std::fflush(stdout);
}

void reelpak_play(const char* name, const reelpak_options& o) {
  int previous_mode = platform::dos_get_vmode();
  platform::dos_set_vmode(platform::kVgaMode);
  if (platform::dos_get_vmode() != platform::kVgaMode) {
    reelpak_print("Not a vga/mcga display\n");
    return;
  }
  int result = self_fli_play(name, o.speed, o.p, o.a, o.w, o.t, o.k);
  if (result == 0 && o.w == 1 && o.p == 0) platform::WaitForKey();
  if (o.k == 0) platform::dos_set_vmode(previous_mode);
  if (result < 0) {
    reelpak_print(platform::fli_error_message(result));
    reelpak_print("\n");
  }
}

int reelpak_main(int argc, char** argv) {
  const char* started = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  // The program finds itself by its bare name in the current directory, so
  // both roles work only from the folder that holds the program file.
  const char* own = reelpak_file_part(started);
  platform::dos_handle self = *own == '\0' ? 0 : platform::dos_open(own, platform::kDosOpenRead);
  if (self == 0) {
    reelpak_print("\nCannot open REELPAK conversion utility\n");
    return kCannotOpenSelf;
  }
  int code = 0;
  if (platform::dos_length(self) == ProgramLength) {
    code = reelpak_converter_command(self, argc, argv);
  } else {
    reelpak_options options;
    if (reelpak_parse_options(argc, argv, options)) reelpak_play(started, options);
  }
  platform::dos_close(self);
  return code;
}

}  // namespace reelpak
