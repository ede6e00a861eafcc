#include "cellsmith/formats/ascii_format.h"

#include "cellsmith/core/editor_state.h"
#include "cellsmith/formats/artwork_extent.h"
#include "cellsmith/formats/artwork_sauce.h"

namespace cellsmith {

std::string EncodeAscii() {
  std::string out;
  int16_t lastLine = LastUsedLine();
  for (int16_t line = 0; line <= lastLine; ++line) {
    int16_t last = LastUsedColumn(line);
    for (int column = 0; column <= last; ++column) out += char(CanvasCell(column, line)[0]);
    out += "\r\n";
  }
  return out;
}

int SaveAscii(const std::string& fileName) {
  return WriteArtworkFile(FileFormat::Ascii, fileName, EncodeAscii());
}

}  // namespace cellsmith
