#include "platform/vga/fli_kit.h"

#include <cstdlib>
#include <cstring>

#include "platform/vga/vga13.h"

namespace platform {
namespace {

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Pixels [x, x + count) of a line that still fall on it.
size_t OnLine(size_t x, size_t count) {
  if (x >= size_t(kVgaWidth)) return 0;
  size_t room = size_t(kVgaWidth) - x;
  return count < room ? count : room;
}

bool DecodeColour(const uint8_t* p, size_t n, uint8_t* dac) {
  if (n < 2) return false;
  unsigned packets = Le16(p);
  size_t at = 2;
  size_t entry = 0;
  bool intact = true;
  for (unsigned k = 0; k < packets; ++k) {
    if (n - at < 2) return false;
    entry += p[at];
    size_t count = p[at + 1] == 0 ? 256 : p[at + 1];
    at += 2;
    for (size_t c = 0; c < count; ++c, ++entry, at += 3) {
      if (n - at < 3) return false;
      if (entry >= 256) {
        intact = false;
        continue;
      }
      // The DAC keeps the low six bits of what is written to it.
      dac[entry * 3] = p[at] & 63;
      dac[entry * 3 + 1] = p[at + 1] & 63;
      dac[entry * 3 + 2] = p[at + 2] & 63;
    }
  }
  return intact;
}

// A chunk's data as its packets are read, and whether all of it fitted.
struct packet_reader {
  const uint8_t* p;
  size_t n;
  size_t at;
  bool intact;
};

// Copies count bytes of data onto the line from x. False when the data ends
// first.
bool CopyRun(packet_reader& r, uint8_t* row, size_t& x, size_t count) {
  bool whole = r.n - r.at >= count;
  if (!whole) count = r.n - r.at;
  size_t shown = OnLine(x, count);
  if (shown > 0) std::memcpy(row + x, r.p + r.at, shown);
  r.intact = r.intact && whole && shown == count;
  r.at += count;
  x += count;
  return whole;
}

// Repeats the next byte of data count times on the line from x.
bool FillRun(packet_reader& r, uint8_t* row, size_t& x, size_t count) {
  if (r.at >= r.n) return false;
  size_t shown = OnLine(x, count);
  if (shown > 0) std::memset(row + x, r.p[r.at], shown);
  r.intact = r.intact && shown == count;
  r.at += 1;
  x += count;
  return true;
}

bool DecodeLineDelta(const uint8_t* p, size_t n, uint8_t* pixels) {
  if (n < 4) return false;
  size_t y = Le16(p);
  unsigned lines = Le16(p + 2);
  packet_reader r{p, n, 4, true};
  for (unsigned l = 0; l < lines; ++l, ++y) {
    if (r.at >= n || y >= size_t(kVgaHeight)) return false;
    unsigned packets = p[r.at++];
    uint8_t* row = pixels + y * kVgaWidth;
    size_t x = 0;
    for (unsigned k = 0; k < packets; ++k) {
      if (n - r.at < 2) return false;
      x += p[r.at];
      int size = int8_t(p[r.at + 1]);
      r.at += 2;
      bool more = size > 0   ? CopyRun(r, row, x, size_t(size))
                  : size < 0 ? FillRun(r, row, x, size_t(-size))
                             : true;
      if (!more) return false;
    }
  }
  return r.intact;
}

bool DecodeByteRun(const uint8_t* p, size_t n, uint8_t* pixels) {
  packet_reader r{p, n, 0, true};
  for (size_t y = 0; y < size_t(kVgaHeight); ++y) {
    // The line's packet count is unreliable in files: the line ends when its
    // pixels are filled.
    if (r.at >= n) return false;
    ++r.at;
    uint8_t* row = pixels + y * kVgaWidth;
    size_t x = 0;
    while (x < size_t(kVgaWidth)) {
      if (r.at >= n) return false;
      int size = int8_t(p[r.at++]);
      if (size == 0) r.intact = false;
      bool more = size > 0   ? FillRun(r, row, x, size_t(size))
                  : size < 0 ? CopyRun(r, row, x, size_t(-size))
                             : true;
      if (!more) return false;
    }
  }
  return r.intact;
}

bool DecodeCopy(const uint8_t* p, size_t n, uint8_t* pixels) {
  size_t count = n < kVgaBytes ? n : kVgaBytes;
  std::memcpy(pixels, p, count);
  return n == kVgaBytes;
}

bool DecodeChunk(uint16_t type, const uint8_t* p, size_t n, uint8_t* pixels, uint8_t* dac) {
  switch (type) {
    case kFliColour: return DecodeColour(p, n, dac);
    case kFliLineDelta: return DecodeLineDelta(p, n, pixels);
    case kFliBlack: std::memset(pixels, 0, kVgaBytes); return true;
    case kFliByteRun: return DecodeByteRun(p, n, pixels);
    case kFliCopy: return DecodeCopy(p, n, pixels);
    default: return true;  // the postage stamp and unknown types are skipped
  }
}

// The frame buffer is kept between frames: most frames are small.
uint8_t* gFrame = nullptr;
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
  h.size = Le32(b);
  h.magic = Le16(b + 4);
  h.frame_count = Le16(b + 6);
  h.width = Le16(b + 8);
  h.height = Le16(b + 10);
  h.depth = Le16(b + 12);
  h.flags = Le16(b + 14);
  h.speed = Le16(b + 16);
  return h;
}

int fli_decode_frame(const uint8_t* frame, size_t size, uint8_t* pixels, uint8_t* dac,
                     bool* intact) {
  bool whole = true;
  if (intact != nullptr) *intact = false;
  if (size < kFliFrameHeaderBytes) return kFliTooShort;
  uint32_t frame_size = Le32(frame);
  if (Le16(frame + 4) != kFliFrameMagic || frame_size < kFliFrameHeaderBytes) return kFliDamaged;
  if (frame_size > size) return kFliTooShort;
  unsigned chunks = Le16(frame + 6);
  const uint8_t* p = frame + kFliFrameHeaderBytes;
  size_t left = frame_size - kFliFrameHeaderBytes;
  for (unsigned c = 0; c < chunks; ++c) {
    if (left < kFliChunkHeaderBytes) {
      whole = false;
      break;
    }
    size_t chunk_size = Le32(p);
    if (chunk_size < kFliChunkHeaderBytes) {
      whole = false;
      break;
    }
    if (chunk_size > left) {
      whole = false;
      chunk_size = left;
    }
    whole = DecodeChunk(Le16(p + 4), p + kFliChunkHeaderBytes, chunk_size - kFliChunkHeaderBytes,
                        pixels, dac) &&
            whole;
    // The next chunk starts where this one's size says, whatever was read.
    p += chunk_size;
    left -= chunk_size;
  }
  if (intact != nullptr) *intact = whole;
  return kFliOk;
}

int fli_next_frame(dos_handle handle) {
  uint8_t head[kFliFrameHeaderBytes];
  if (dos_rw(handle, head, sizeof head, kDosRead) != int32_t(sizeof head)) return kFliTooShort;
  if (Le16(head + 4) != kFliFrameMagic) return kFliDamaged;
  uint32_t frame_size = Le32(head);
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
  WaitVgaRetrace();
  fli_decode_frame(gFrame, frame_size, VgaMemory(), VgaDac());
  PresentVga();
  return kFliOk;
}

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
