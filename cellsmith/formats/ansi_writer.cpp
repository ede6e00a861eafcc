#include "cellsmith/formats/ansi_writer.h"

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/document.h"
#include "cellsmith/formats/ansi_colour.h"
#include "cellsmith/formats/artwork_sauce.h"

namespace cellsmith {
namespace {

constexpr char kReset[] = "\x1b[0m";
constexpr char kClearScreen[] = "\x1b[2J";
constexpr char kBlackBackground[] = "\x1b[40m";
constexpr char kCursorUp[] = "\x1b[A";
constexpr char kLineEnd[] = "\r\n";
constexpr uint8_t kFullBlock = 219;

// What the terminal is assumed to show; it carries over line ends.
struct AnsiWriter {
  int lastForeground = 37;
  int lastBackground = 40;
  int lastBold = 0;
  int column = 0;
  std::string lineText = std::string(kReset) + kClearScreen;
};

void ResetColours(AnsiWriter& w) {
  w.lastForeground = 37;
  w.lastBackground = 40;
  w.lastBold = 0;
}

void AddParameter(std::string& parameters, int value) {
  parameters += ';';
  parameters += std::to_string(value);
}

// Cells from column on holding a space on the same background as the first,
// never past column 79.
int BlankRunLength(const Canvas& canvas, int column, int line) {
  uint8_t background = CanvasCell(canvas, column, line)[1] & 0x70;
  int n = 1;
  while (column + n < canvas.columns) {
    const uint8_t* cell = CanvasCell(canvas, column + n, line);
    if (cell[0] != ' ' || (cell[1] & 0x70) != background) break;
    ++n;
  }
  return n;
}

void EncodeCell(AnsiWriter& w, const Canvas& canvas, int line) {
  const uint8_t* cell = CanvasCell(canvas, w.column, line);
  uint8_t c = cell[0];
  uint8_t a = cell[1];
  int foreground = 30 + kAnsiColour[a & 7];
  int background = 40 + kAnsiColour[(a & 0x70) >> 4];
  int bold = (a & 8) >> 3;

  // A space shows neither foreground nor bold, so they wait for the next
  // visible character; "0" resets everything, so the colours are resent.
  std::string parameters;
  if (bold != w.lastBold && c != ' ') {
    AddParameter(parameters, bold);
    if (bold == 0) ResetColours(w);
    w.lastBold = bold;
  }
  if (foreground != w.lastForeground && c != ' ') {
    AddParameter(parameters, foreground);
    w.lastForeground = foreground;
  }
  // A full block covers its whole cell: its background never shows.
  if (background != w.lastBackground && c != kFullBlock) {
    AddParameter(parameters, background);
    w.lastBackground = background;
  }
  if (!parameters.empty()) w.lineText += "\x1b[" + parameters.substr(1) + "m";

  if (c != ' ' && c != 0) {
    w.lineText += char(c);
    w.column += 1;
    return;
  }
  int n = BlankRunLength(canvas, w.column, line);
  if (n > 4 && background == 40) {
    w.lineText += "\x1b[" + std::to_string(n) + "C";
  } else {
    w.lineText.append(size_t(n), ' ');
  }
  w.column += n;
}

}  // namespace

std::string EncodeAnsi(const Canvas& canvas) {
  std::string out;
  int16_t lastLine = LastUsedLine(canvas);
  AnsiWriter w;
  for (int16_t line = 0; line <= lastLine; ++line) {
    int16_t last = LastUsedColumn(canvas, line);
    w.column = 0;
    while (w.column <= last) EncodeCell(w, canvas, line);
    if (line == lastLine) {
      w.lineText += kReset;
      ResetColours(w);
    }
    if (w.lastBackground != 40) {
      w.lineText += kBlackBackground;
      w.lastBackground = 40;
    }
    out += w.lineText;
    out += kLineEnd;
    // A line that filled column 79 has already wrapped the terminal's cursor
    // to the next row; the CR LF would leave one row too many.
    w.lineText = w.column >= canvas.columns ? kCursorUp : "";
  }
  return out;
}

int SaveAnsi(Document& document, const std::string& fileName) {
  return WriteArtworkFile(document, FileFormat::Ansi, fileName, EncodeAnsi(document.canvas));
}

}  // namespace cellsmith
