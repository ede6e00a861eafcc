/*
 * Plays a FLI animation from memory through the platform's decoder and records what a test can
 * compare: the screen, palette, frame size and chunk types of each frame. Frames are decoded
 * strictly in order into one screen and one palette, as a frame may hold only what changed since
 * the one before.
 */
#include "tests/cellsmith/fli_read.h"

namespace cellsmith::testing {

bool DecodeFli(const std::vector<uint8_t>& bytes, FliShown& shown, std::string& why) {
  shown = FliShown{};
  if (bytes.size() < platform::kFliHeaderBytes) {
    why = "shorter than the header";
    return false;
  }
  shown.header = platform::fli_parse_header(bytes.data());
  std::vector<uint8_t> pixels(platform::kVgaBytes, 0);
  std::vector<uint8_t> dac(platform::kDacBytes, 0);
  size_t at = platform::kFliHeaderBytes;
  // The bound is inclusive because the ring frame follows the counted ones: a frame_count of 3
  // makes four passes.
  for (int frame = 0; frame <= shown.header.frame_count; ++frame) {
    if (bytes.size() - at < platform::kFliFrameHeaderBytes) {
      why = "the file ends before frame " + std::to_string(frame + 1);
      return false;
    }
    bool intact = false;
    int code = platform::fli_decode_frame(bytes.data() + at, bytes.size() - at, pixels.data(),
                                          dac.data(), &intact);
    if (code != platform::kFliOk) {
      why = "frame " + std::to_string(frame + 1) + ": " + platform::fli_error_message(code);
      return false;
    }
    shown.intact = shown.intact && intact;
    size_t size = platform::fli_le32(bytes.data() + at);
    shown.frameSizes.push_back(size);
    std::vector<uint16_t> types;
    size_t end = at + size;
    // Chunk sizes come from the file, so a chunk smaller than its own header or longer than the
    // rest of the frame ends the walk; its type is recorded first.
    for (size_t chunk = at + platform::kFliFrameHeaderBytes;
         end - chunk >= platform::kFliChunkHeaderBytes && types.size() < 1000;) {
      types.push_back(platform::fli_le16(bytes.data() + chunk + 4));
      size_t chunkSize = platform::fli_le32(bytes.data() + chunk);
      if (chunkSize < platform::kFliChunkHeaderBytes || chunkSize > end - chunk) break;
      chunk += chunkSize;
    }
    shown.chunkTypes.push_back(types);
    shown.pictures.push_back(pixels);
    shown.dacs.push_back(dac);
    at += size;
  }
  if (at != bytes.size()) {
    why = std::to_string(bytes.size() - at) + " bytes after the ring frame";
    return false;
  }
  return true;
}

bool DecodeFli(const std::string& bytes, FliShown& shown, std::string& why) {
  return DecodeFli(std::vector<uint8_t>(bytes.begin(), bytes.end()), shown, why);
}

}  // namespace cellsmith::testing
