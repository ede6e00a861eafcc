/*
 * Copies canvas cells to and from a file as they lie in memory, two bytes a cell. Nothing in the
 * cells tells the width, so a load takes the record first and cuts the bytes into lines by it.
 */
#include "cellsmith/formats/binary_format.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/document.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/input_file.h"

namespace cellsmith {

std::string EncodeBinary(const Canvas& canvas) {
  int lines = LastUsedLine(canvas) + 1;
  const char* cells = reinterpret_cast<const char*>(canvas.bytes.data());
  size_t lineBytes = size_t(canvas.LineBytes());
  if (canvas.columns % 2 == 0) return std::string(cells, size_t(lines) * lineBytes);
  // The record can only say an even width: odd lines get a blank cell more.
  std::string out;
  out.reserve(size_t(lines) * (lineBytes + 2));
  for (int line = 0; line < lines; ++line) {
    out.append(cells + size_t(line) * lineBytes, lineBytes);
    // The length of 2 keeps the zero byte, at which a plain literal would end.
    out += std::string("\0\x07", 2);
  }
  return out;
}

int SaveBinary(Document& document, const std::string& fileName) {
  // Checked before encoding, as half of 510 is 255, the most the record's one-byte file type
  // holds.
  if (document.canvas.columns > kMaxBinaryColumns) return kTooWideForBinary;
  return WriteArtworkFile(document, FileFormat::Binary, fileName, EncodeBinary(document.canvas));
}

int LoadBinary(Document& document, const std::string& fileName) {
  InputFile file;
  if (int error = OpenInput(fileName, file)) return error;
  // The record at the end is metadata, not cells; its width is the art's.
  uint64_t contentBytes = TakeSauce(document, file);
  int width = SauceWidth(document);
  if (width == 0) width = document.canvas.columns;
  size_t lineBytes = size_t(width) * 2;
  std::vector<uint8_t> buffer(lineBytes * kMaxCanvasLines);
  size_t size =
      ReadInput(file, buffer.data(), size_t(std::min<uint64_t>(buffer.size(), contentBytes)));
  CloseInput(file);
  if (file.error != 0) return file.error;
  // The division drops a partial line: at 80 columns 4,100 bytes make 25 lines of 160 and leave
  // 100 over.
  int lines = int(size / lineBytes);
  Canvas canvas = BlankCanvas(width, std::max(lines, kCanvasLines));
  std::memcpy(canvas.bytes.data(), buffer.data(), size_t(lines) * lineBytes);
  // Replaced only now, so a failed read leaves the old canvas.
  document.canvas = std::move(canvas);
  return 0;
}

}  // namespace cellsmith
