#pragma once
#include <cstddef>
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

// A picture too large to hold is encoded a line at a time: the source gives
// line y (`width` colour numbers), asked for once each, top to bottom, and
// may reuse its memory for the next; nullptr stops the encoding with
// `error`. The sink takes the encoded bytes in order and returns 0 or an
// errno value, which stops it too. The bytes are those EncodePng makes.
struct PngLines {
  int width = 0;
  int height = 0;
  const uint32_t* palette = nullptr;
  int colours = 0;
  const uint8_t* (*line)(void* context, int y) = nullptr;
  void* lineContext = nullptr;
  int (*sink)(void* context, const char* bytes, size_t size) = nullptr;
  void* sinkContext = nullptr;
  int zlibLevel = kPngZlibLevel;
};

// 0, or the sink's errno value (ENOMEM when the encoder itself failed);
// `error` gets a message.
int EncodePngLines(const PngLines& picture, std::string& error);

// The same written to an open descriptor as it is made, in blocks, so that
// neither the picture nor its PNG is ever held whole.
int WritePngLinesTo(int fd, PngLines picture, std::string& error);

}  // namespace platform
