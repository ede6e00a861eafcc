/*
 * Writes the canvas as plain text, its attributes left out, through the writer that adds the
 * trailer.
 */
#include "cellsmith/formats/ascii_format.h"

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/document.h"
#include "cellsmith/formats/artwork_sauce.h"

namespace cellsmith {

std::string EncodeAscii(const Canvas& canvas) {
  std::string out;
  int16_t lastLine = LastUsedLine(canvas);
  for (int16_t line = 0; line <= lastLine; ++line) {
    // At -1 the loop adds nothing and the line is a bare CR LF, so the lines below keep their
    // place.
    int16_t last = LastUsedColumn(canvas, line);
    for (int column = 0; column <= last; ++column) out += char(CanvasCell(canvas, column, line)[0]);
    out += "\r\n";
  }
  return out;
}

int SaveAscii(Document& document, const std::string& fileName) {
  return WriteArtworkFile(document, FileFormat::Ascii, fileName, EncodeAscii(document.canvas));
}

}  // namespace cellsmith
