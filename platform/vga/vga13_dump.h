#pragma once
#include <cstdint>

#include "platform/text/backend.h"
#include "platform/vga/vga13.h"

namespace platform {

enum class FrameFormat {
  kPpm,  // binary PPM, 24 bits a pixel
  kPng,  // PNG with the DAC as its palette
};

// The format that a name asks for ("png" or "ppm", any case); PPM for
// anything else, nullptr included.
FrameFormat FrameFormatNamed(const char* name);

// Writes every presented mode 0x13 picture as frame_000001.ppm (or .png),
// frame_000002.ppm, ... into a directory, creating it if needed. Runs in
// real time with no input, so playback that nothing ends never ends.
class FrameDumpDisplay final : public VgaDisplay {
 public:
  explicit FrameDumpDisplay(const char* directory, FrameFormat format = FrameFormat::kPpm)
      : directory_(directory), format_(format) {}
  bool Open() override;
  void Show(const uint8_t* pixels, const uint8_t* dac) override;
  bool Caption(const char*) override { return false; }
  void Close() override {}
  void Linger() override {}
  int frames() const { return frames_; }

 private:
  void WritePpm(const char* name, const uint8_t* pixels, const uint8_t* dac);
  const char* directory_;
  FrameFormat format_;
  int frames_ = 0;
};

// The backend to go with the frame dump: the real clock, no input, and a
// wait for a key that idles instead of spinning a core (it lasts until the
// program is ended from outside).
Backend& FrameDumpBackend();

// A 6-bit DAC value as an 8-bit colour channel (0 -> 0, 63 -> 255).
inline uint8_t DacTo8Bit(uint8_t v) { return uint8_t((v & 63) << 2 | (v & 63) >> 4); }

}  // namespace platform
