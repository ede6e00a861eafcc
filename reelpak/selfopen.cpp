#include "reelpak/reelpak.h"

namespace reelpak {
namespace {

// Files of the later format may hold a chunk of settings between the header
// and frame 1; playback starts after it. False when the file cannot be
// positioned.
bool SkipPrefixChunk(platform::dos_handle handle) {
  int32_t start = platform::dos_tell(handle);
  if (start < 0) return false;
  uint8_t head[platform::kFliChunkHeaderBytes];
  bool prefix =
      platform::dos_rw(handle, head, sizeof head, platform::kDosRead) == int32_t(sizeof head) &&
      platform::fli_le16(head + 4) == platform::kFlcPrefixMagic;
  uint32_t size = prefix ? platform::fli_le32(head) : 0;
  // A size the file cannot hold leaves the frames where they are: the next
  // frame read then says what is wrong.
  if (size < platform::kFliChunkHeaderBytes || size > uint32_t(INT32_MAX - start)) size = 0;
  int32_t next = start + int32_t(size);
  return platform::dos_seek(handle, next, platform::kDosSeekSet) == next;
}

}  // namespace

platform::dos_handle self_fli_open(const char* name, platform::fli_header& header) {
  platform::dos_handle handle = platform::dos_open(name, platform::kDosOpenRead);
  if (handle == 0) return platform::kFliCannotOpen;
  uint8_t bytes[platform::kFliHeaderBytes];
  bool found =
      platform::dos_seek(handle, ProgramLength, platform::kDosSeekSet) == ProgramLength &&
      platform::dos_rw(handle, bytes, sizeof bytes, platform::kDosRead) == int32_t(sizeof bytes);
  if (found) header = platform::fli_parse_header(bytes);
  platform::fli_picture picture;
  int err = found ? platform::fli_picture_of(header, picture) : platform::kFliWrongType;
  if (err == platform::kFliOk && picture.flc && !SkipPrefixChunk(handle)) {
    err = platform::kFliSeekError;
  }
  if (err != platform::kFliOk) {
    platform::dos_close(handle);
    return err;
  }
  platform::fli_use_picture(picture);
  return handle;
}

}  // namespace reelpak
