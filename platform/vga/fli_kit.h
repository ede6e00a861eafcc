#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/vga/dos_io.h"
#include "platform/vga/vga13.h"

namespace platform {

// The kit's error codes; fli_error_message gives their texts.
constexpr int kFliOk = 0;
constexpr int kFliUnknown = -1;
constexpr int kFliNoMemory = -2;
constexpr int kFliCannotOpen = -3;
constexpr int kFliCannotCreate = -4;
constexpr int kFliWrongType = -5;
constexpr int kFliDamaged = -6;
constexpr int kFliWrongResolution = -7;
constexpr int kFliTooShort = -8;
constexpr int kFliShortWrite = -9;
constexpr int kFliSeekError = -10;

constexpr size_t kFliHeaderBytes = 128;
constexpr size_t kFliFrameHeaderBytes = 16;
constexpr size_t kFliChunkHeaderBytes = 6;
constexpr uint16_t kFliMagic = 0xAF11;
constexpr uint16_t kFlcMagic = 0xAF12;  // the later format: any size, more chunk types
constexpr uint16_t kFliFrameMagic = 0xF1FA;
constexpr uint16_t kFlcPrefixMagic = 0xF100;  // a chunk of settings before frame 1, not a frame

// Chunk types the decoder knows.
constexpr uint16_t kFliColour = 11;
constexpr uint16_t kFliLineDelta = 12;
constexpr uint16_t kFliBlack = 13;
constexpr uint16_t kFliByteRun = 15;
constexpr uint16_t kFliCopy = 16;
constexpr uint16_t kFliStamp = 18;
// Known only in files of the later format.
constexpr uint16_t kFlcColour256 = 4;  // as kFliColour, with 8-bit values
constexpr uint16_t kFlcWordDelta = 7;  // line delta in words, with line skips

inline uint16_t fli_le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t fli_le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The animation's 128-byte file header, fields decoded from little-endian.
struct fli_header {
  uint32_t size;         // file size in bytes
  uint16_t magic;        // kFliMagic or kFlcMagic
  uint16_t frame_count;  // N, the ring frame not counted
  uint16_t width;        // 320 in the first format
  uint16_t height;       // 200 in the first format
  uint16_t depth;        // bits per pixel, 8
  uint16_t flags;
  uint16_t speed;  // 1/70 s between frames; the player ignores it
};

fli_header fli_parse_header(const uint8_t* bytes);  // kFliHeaderBytes

// The picture frames are decoded onto: its size, centred on the 320 x 200
// screen, and whether the later format's chunk types are known.
struct fli_picture {
  uint16_t width = kVgaWidth;
  uint16_t height = kVgaHeight;
  bool flc = false;
};

// The picture of an animation by its header: kFliOk, kFliWrongType (neither
// magic, or not 256 colours) or kFliWrongResolution (none, or larger than the
// screen). An animation of the first format is always 320 x 200.
int fli_picture_of(const fli_header& header, fli_picture& picture);
// The picture fli_next_frame decodes onto from now on.
void fli_use_picture(const fli_picture& picture);

// Decodes one whole frame (its 16-byte header, then its chunks) held in
// memory onto the picture in 320 x 200 pixels and a 6-bit DAC. Every count
// and size in the frame is untrusted: whatever lies outside the frame, the
// picture or the palette is clipped, and a chunk whose size cannot be right
// ends the frame. Returns kFliOk, kFliDamaged (no frame magic, or a frame
// size below 16) or kFliTooShort (the frame claims more bytes than given).
// Sets *intact to false when something had to be clipped.
int fli_decode_frame(const uint8_t* frame, size_t size, uint8_t* pixels, uint8_t* dac,
                     bool* intact = nullptr, const fli_picture& picture = fli_picture{});

// Reads the next frame from the handle's position, waits for the vertical
// retrace, decodes it into video memory and the DAC and presents it. kFliOk,
// kFliTooShort when the header or the data cannot be read whole, kFliDamaged
// without the frame magic, kFliNoMemory when the frame does not fit in memory.
int fli_next_frame(dos_handle handle);
// The same for a frame due at a moment on the platform clock: it goes at the
// first retrace at or after that moment, even one a frame went at already
// (see WaitVgaRetraceFor).
int fli_next_frame(dos_handle handle, int64_t due_micros);

// The text for a kit code; 0 and positive codes give the first one.
const char* fli_error_message(int code);

}  // namespace platform
