#include "cellsmith/formats/binary_format.h"

#include <algorithm>
#include <cstring>

#include "cellsmith/core/editor_state.h"
#include "cellsmith/formats/artwork_extent.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/input_file.h"

namespace cellsmith {

std::string EncodeBinary() {
  int lines = LastUsedLine() + 1;
  return std::string(reinterpret_cast<const char*>(canvas.bytes), size_t(lines) * kLineBytes);
}

int SaveBinary(const std::string& fileName) {
  return WriteArtworkFile(FileFormat::Binary, fileName, EncodeBinary());
}

int LoadBinary(const std::string& fileName) {
  InputFile file;
  if (int error = OpenInput(fileName, file)) return error;
  // The record at the end is metadata, not cells.
  uint64_t contentBytes = TakeSauce(file);
  static uint8_t buffer[kCanvasBytes];
  size_t size = ReadInput(file, buffer, size_t(std::min<uint64_t>(sizeof buffer, contentBytes)));
  CloseInput(file);
  if (file.error != 0) return file.error;
  std::memcpy(canvas.bytes, buffer, size / kLineBytes * kLineBytes);
  return 0;
}

}  // namespace cellsmith
