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
// Pictures are width x height pixels, line after line (the whole screen
// unless given).
Bytes ByteRunChunk(const uint8_t* pixels, int width = platform::kVgaWidth,
                   int height = platform::kVgaHeight);
Bytes CopyChunk(const uint8_t* pixels, int width = platform::kVgaWidth,
                int height = platform::kVgaHeight);
Bytes LineDeltaChunk(const uint8_t* before, const uint8_t* after, int width = platform::kVgaWidth,
                     int height = platform::kVgaHeight);
Bytes BlackChunk();
// The later format's word-oriented delta (line skips, the last pixel of an
// odd width, words copied or repeated) and 256-level palette (8-bit values).
Bytes WordDeltaChunk(const uint8_t* before, const uint8_t* after, int width, int height);
Bytes Colour256Chunk(const uint8_t* rgb);

// A frame from its chunks (a count may be given to lie about them).
Bytes Frame(const std::vector<Bytes>& chunks);
Bytes Frame(const std::vector<Bytes>& chunks, uint16_t claimed_count);

// The 128-byte header and the frames, the ring frame among them if wanted.
Bytes File(uint16_t frame_count, const std::vector<Bytes>& frames);
// The same in the later format (magic 0xAF12) for a picture of any size.
Bytes FlcFile(int width, int height, uint16_t frame_count, const std::vector<Bytes>& frames);
// The chunk of settings that may come before frame 1 in the later format.
Bytes PrefixChunk(size_t size);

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
