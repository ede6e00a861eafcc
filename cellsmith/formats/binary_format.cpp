#include "cellsmith/formats/binary_format.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cellsmith/core/document.h"
#include "cellsmith/formats/artwork_extent.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/input_file.h"

namespace cellsmith {

std::string EncodeBinary(const Canvas& canvas) {
  int lines = LastUsedLine(canvas) + 1;
  return std::string(reinterpret_cast<const char*>(canvas.bytes.data()),
                     size_t(lines) * size_t(canvas.LineBytes()));
}

int SaveBinary(Document& document, const std::string& fileName) {
  return WriteArtworkFile(document, FileFormat::Binary, fileName, EncodeBinary(document.canvas));
}

int LoadBinary(Document& document, const std::string& fileName) {
  Canvas& canvas = document.canvas;
  InputFile file;
  if (int error = OpenInput(fileName, file)) return error;
  // The record at the end is metadata, not cells.
  uint64_t contentBytes = TakeSauce(document, file);
  std::vector<uint8_t> buffer(canvas.bytes.size());
  size_t size =
      ReadInput(file, buffer.data(), size_t(std::min<uint64_t>(buffer.size(), contentBytes)));
  CloseInput(file);
  if (file.error != 0) return file.error;
  size_t lineBytes = size_t(canvas.LineBytes());
  std::memcpy(canvas.bytes.data(), buffer.data(), size / lineBytes * lineBytes);
  return 0;
}

}  // namespace cellsmith
