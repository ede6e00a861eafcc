#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/vga/vga13.h"

// A small FLI encoder of the tests' own: it builds animations whose every
// frame and palette is known, with any chunk type.
namespace fli_test {

using Bytes = std::vector<uint8_t>;

struct Image {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(platform::kVgaBytes, 0);
  std::array<uint8_t, platform::kDacBytes> dac{};
};

// How a frame's picture is coded.
enum class Coding { kByteRun, kCopy, kLineDelta, kBlack };

// Chunks, each with its 6-byte header.
Bytes Chunk(uint16_t type, const Bytes& data);
Bytes ColourChunk(const uint8_t* before, const uint8_t* after);  // changed entries only
Bytes FullColourChunk(const uint8_t* dac);                       // one packet of 256
Bytes ByteRunChunk(const uint8_t* pixels);
Bytes CopyChunk(const uint8_t* pixels);
Bytes LineDeltaChunk(const uint8_t* before, const uint8_t* after);
Bytes BlackChunk();

// A frame from its chunks (a count may be given to lie about them).
Bytes Frame(const std::vector<Bytes>& chunks);
Bytes Frame(const std::vector<Bytes>& chunks, uint16_t claimed_count);

// The 128-byte header and the frames, the ring frame among them if wanted.
Bytes File(uint16_t frame_count, const std::vector<Bytes>& frames);

// The frame that turns one image into the next, in the given coding.
Bytes FrameBetween(const Image& before, const Image& after, Coding coding);

// A whole animation: the first frame by byte run (or copy), later frames as
// line deltas, the ring frame back to the first image unless left out.
Bytes Animation(const std::vector<Image>& images, bool ring = true,
                Coding first = Coding::kByteRun);

// Distinct test pictures: image k differs from k - 1 in a band that moves,
// and every third one has a changed palette.
std::vector<Image> TestImages(int count);

void Put16(Bytes& out, uint16_t v);
void Put32(Bytes& out, uint32_t v);

}  // namespace fli_test
