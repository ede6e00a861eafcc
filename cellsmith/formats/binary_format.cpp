#include "cellsmith/formats/binary_format.h"

#include <cstring>

#include "cellsmith/core/editor_state.h"
#include "cellsmith/formats/artwork_extent.h"
#include "cellsmith/formats/input_file.h"
#include "platform/files/safe_write.h"

namespace cellsmith {

std::string EncodeBinary() {
  int lines = LastUsedLine() + 1;
  return std::string(reinterpret_cast<const char*>(canvas.bytes), size_t(lines) * kLineBytes);
}

int SaveBinary(const std::string& fileName) {
  return platform::ReplaceFile(fileName, EncodeBinary());
}

int LoadBinary(const std::string& fileName) {
  InputFile file;
  if (int error = OpenInput(fileName, file)) return error;
  static uint8_t buffer[kCanvasBytes];
  size_t size = ReadInput(file, buffer, sizeof buffer);
  CloseInput(file);
  if (file.error != 0) return file.error;
  std::memcpy(canvas.bytes, buffer, size / kLineBytes * kLineBytes);
  return 0;
}

}  // namespace cellsmith
