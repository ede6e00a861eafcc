#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cellsmith {

// An FLI animation is 320 x 200 pixels of 256 colours; its palette is the
// VGA's DAC, three 6-bit components an entry.
constexpr int kFliWidth = 320;
constexpr int kFliHeight = 200;
constexpr size_t kFliPixels = size_t(kFliWidth) * size_t(kFliHeight);
constexpr size_t kFliPaletteBytes = 256 * 3;
// The header counts frames in 16 bits.
constexpr int kMostFliFrames = 65535;

// An animation written a frame at a time, so that a long one never holds
// more than its bytes and two pictures: the first (for the ring frame that
// leads back to it) and the last (each frame is the change from it).
struct FliEncoder {
  std::vector<uint8_t> bytes;  // the header, then the frames so far
  std::vector<uint8_t> first;
  std::vector<uint8_t> last;
  uint8_t palette[kFliPaletteBytes] = {};
  int frames = 0;
  bool finished = false;
};

// The delay between frames in the header's 1/70 s for a rate of frames a
// second (1-70; clamped), the nearest whole tick.
int FliSpeedFor(int framesPerSecond);

// Begins an animation of one palette (kFliPaletteBytes, 6-bit values) shown
// speed 1/70 s a frame.
void StartFli(FliEncoder& fli, const uint8_t* palette, int speed);

// Adds a picture of kFliPixels colour numbers: the first whole, with the
// palette; each later one as the change from the one before it, in the
// smallest of the coded forms. False, adding nothing, once the animation
// holds kMostFliFrames.
bool AddFliFrame(FliEncoder& fli, const uint8_t* pixels);

// Adds the ring frame (from the last picture back to the first, which
// players show before a loop starts again) and fills in the header. The
// bytes are then the whole file.
void FinishFli(FliEncoder& fli);

// A whole animation of the given pictures at once, at most kMostFliFrames.
std::vector<uint8_t> WriteFli(const std::vector<std::vector<uint8_t>>& pictures,
                              const uint8_t* palette, int speed);

// Writes the bytes as the file at path, replacing it whole or not at all.
// 0 or the errno value.
int WriteFliFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace cellsmith
