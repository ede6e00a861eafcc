#include "platform/vga/fli_kit.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/vga/vga13.h"

namespace platform {
namespace {

// The frame buffer is kept between frames: most frames are small.
uint8_t* gFrame = nullptr;
fli_picture gPicture;
size_t gFrameCapacity = 0;

bool ReserveFrame(size_t size) {
  if (size <= gFrameCapacity) return true;
  void* grown = std::realloc(gFrame, size);
  if (grown == nullptr) return false;
  gFrame = static_cast<uint8_t*>(grown);
  gFrameCapacity = size;
  return true;
}

}  // namespace

fli_header fli_parse_header(const uint8_t* b) {
  fli_header h;
  h.size = fli_le32(b);
  h.magic = fli_le16(b + 4);
  h.frame_count = fli_le16(b + 6);
  h.width = fli_le16(b + 8);
  h.height = fli_le16(b + 10);
  h.depth = fli_le16(b + 12);
  h.flags = fli_le16(b + 14);
  h.speed = fli_le16(b + 16);
  return h;
}

int fli_picture_of(const fli_header& header, fli_picture& picture) {
  picture = fli_picture{};
  if (header.magic == kFliMagic) return kFliOk;  // always 320 x 200, whatever it says
  if (header.magic != kFlcMagic) return kFliWrongType;
  // Only pictures of 256 colours decode onto mode 0x13 (0 is taken as 8, as
  // some writers leave it).
  if (header.depth != 8 && header.depth != 0) return kFliWrongType;
  if (header.width == 0 || header.height == 0 || header.width > kVgaWidth ||
      header.height > kVgaHeight) {
    return kFliWrongResolution;
  }
  picture.width = header.width;
  picture.height = header.height;
  picture.flc = true;
  return kFliOk;
}

void fli_use_picture(const fli_picture& picture) { gPicture = picture; }

namespace {

// Without a due moment: the next retrace not yet waited for.
int NextFrame(dos_handle handle, std::optional<int64_t> due_micros) {
  uint8_t head[kFliFrameHeaderBytes];
  if (dos_rw(handle, head, sizeof head, kDosRead) != int32_t(sizeof head)) return kFliTooShort;
  if (fli_le16(head + 4) != kFliFrameMagic) return kFliDamaged;
  uint32_t frame_size = fli_le32(head);
  if (frame_size < kFliFrameHeaderBytes) return kFliDamaged;
  uint32_t body = frame_size - uint32_t(kFliFrameHeaderBytes);
  // A size beyond the end of the file cannot be read whole: say so before
  // asking for the memory. Positions are 32-bit, so a file too long for
  // them counts as cut short as well.
  int32_t position = dos_tell(handle);
  int32_t length = dos_length(handle);
  if (position < 0 || length < position || uint32_t(length - position) < body) {
    return kFliTooShort;
  }
  if (!ReserveFrame(frame_size)) return kFliNoMemory;
  std::memcpy(gFrame, head, sizeof head);
  if (dos_rw(handle, gFrame + sizeof head, body, kDosRead) != int32_t(body)) return kFliTooShort;
  if (due_micros) {
    WaitVgaRetraceFor(*due_micros);
  } else {
    WaitVgaRetrace();
  }
  fli_decode_frame(gFrame, frame_size, VgaMemory(), VgaDac(), nullptr, gPicture);
  PresentVga();
  return kFliOk;
}

}  // namespace

int fli_next_frame(dos_handle handle) { return NextFrame(handle, std::nullopt); }

int fli_next_frame(dos_handle handle, int64_t due_micros) { return NextFrame(handle, due_micros); }

const char* fli_error_message(int code) {
  static const char* const kMessages[] = {
      "Everything seems ok",
      "Unknown error",
      "Out of memory",
      "Can't find file",
      "Can't make file (disk write-protected?)",
      "Not correct type of file",
      "File internally damaged",
      "Wrong resolution, not 320x200",
      "File too short",
      "Unable to write all of file",
      "Error during seek",
  };
  if (code >= 0) return kMessages[0];
  if (code < kFliSeekError) return kMessages[1];
  return kMessages[-code];
}

}  // namespace platform
