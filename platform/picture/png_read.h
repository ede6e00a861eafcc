#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The largest picture read: a reference photo of a camera fits, a file that
// claims more (a damaged or hostile header) is refused before any memory is
// taken for it.
constexpr int kMostPngSide = 16384;
constexpr int64_t kMostPngPixels = int64_t(40) * 1000 * 1000;

// Reads the PNG file at `path` (any colour type and depth, transparency
// over black) as 0xRRGGBB pixels, line after line, keeping the file's bytes
// in `bytes`. False with a message for the user: the file missing or
// unreadable, not a PNG, damaged, or too large.
bool ReadPngFile(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgb,
                 std::string& bytes, std::string& error);

}  // namespace platform
