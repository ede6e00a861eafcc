#include "reelpak/reelpak.h"

namespace reelpak {

platform::dos_handle self_fli_open(const char* name, platform::fli_header& header) {
  platform::dos_handle handle = platform::dos_open(name, platform::kDosOpenRead);
  if (handle == 0) return platform::kFliCannotOpen;
  uint8_t bytes[platform::kFliHeaderBytes];
  bool found =
      platform::dos_seek(handle, ProgramLength, platform::kDosSeekSet) == ProgramLength &&
      platform::dos_rw(handle, bytes, sizeof bytes, platform::kDosRead) == int32_t(sizeof bytes);
  if (found) header = platform::fli_parse_header(bytes);
  if (!found || header.magic != platform::kFliMagic) {
    platform::dos_close(handle);
    return platform::kFliWrongType;
  }
  return handle;
}

}  // namespace reelpak
