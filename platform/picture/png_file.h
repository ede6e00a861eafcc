#pragma once
#include <cstdint>
#include <string>

namespace platform {

// The zlib level of the pictures: of the levels 1-9 the one that costs the
// least encoding time per byte it saves on text-mode art (pack_bench
// measures them: 1 and 2 cost the same, 2 writes files a sixth smaller;
// from 4 on the time grows faster than the saving).
constexpr int kPngZlibLevel = 2;

// Encodes a picture of colour numbers (one byte a pixel, line after line)
// as a PNG with that palette (0xRRGGBB entries, at most 256): 4 bits a pixel
// for up to 16 colours, else 8. False with a message on failure.
bool EncodePng(const uint8_t* pixels, int width, int height, const uint32_t* palette, int colours,
               std::string& png, std::string& error, int zlibLevel = kPngZlibLevel);

// Writes such a PNG as the whole new content of `path` (the old file stays
// whole if the write fails). 0, or the errno value; `error` gets a message.
int WritePngFile(const std::string& path, const uint8_t* pixels, int width, int height,
                 const uint32_t* palette, int colours, std::string& error);

}  // namespace platform
