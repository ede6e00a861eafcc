#include "cellsmith/formats/thedraw_format.h"

#include <algorithm>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/document.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/input_file.h"
#include "platform/files/safe_write.h"

namespace cellsmith {
namespace {

// Stream codes below 32; every other byte is a character.
constexpr uint8_t kFirstBackgroundCode = 16;
constexpr uint8_t kLastBackgroundCode = 23;
constexpr uint8_t kEndOfLine = 24;
constexpr uint8_t kSpaces = 25;
constexpr uint8_t kRepeat = 26;
constexpr uint8_t kBlinkOn = 27;

std::string Header() {
  std::string header(kTheDrawHeaderBytes, '\0');
  header[0] = 21;
  header.replace(1, 17, "TheDraw Save File");
  header[27] = 1;
  header[29] = 1;
  header[145] = 7;
  header[162] = 6;
  return header;
}

}  // namespace

bool IsTheDraw(const uint8_t* bytes, size_t size) {
  constexpr size_t kMagicBytes = 18;
  return size >= kMagicBytes &&
         Header().compare(0, kMagicBytes, reinterpret_cast<const char*>(bytes), kMagicBytes) == 0;
}

namespace {

char StreamCharacter(uint8_t c) { return c == 0 ? ' ' : char(c); }

// A byte reader over fixed blocks of the file.
struct StreamReader {
  InputFile file;
  uint8_t block[16384];
  size_t size = 0;
  size_t pos = 0;
  uint64_t left = 0;  // bytes of content not yet read into block
};

bool NextByte(StreamReader& r, uint8_t& byte) {
  if (r.pos == r.size) {
    r.size = ReadInput(r.file, r.block, size_t(std::min<uint64_t>(sizeof r.block, r.left)));
    r.left -= r.size;
    r.pos = 0;
    if (r.size == 0) return false;
  }
  byte = r.block[r.pos++];
  return true;
}

// Where the stream places cells: line * 80 + column, so a long line runs on
// into the next ones; cells past the canvas end are dropped.
struct StreamPlacer {
  Canvas& canvas;
  int line = 0;
  int column = 0;
  uint8_t foreground = 7;
  uint8_t background = 0;
  uint8_t blink = 0;
};

// The most cells a canvas holds; the canvas grows towards it as cells land.
constexpr int kMostCells = kCanvasColumns * kMaxCanvasLines;

void PlaceCell(StreamPlacer& p, uint8_t character) {
  int index = p.line * kCanvasColumns + p.column;
  if (index < kMostCells && index >= p.canvas.columns * p.canvas.lines) {
    GrowCanvas(p.canvas, std::max(index / kCanvasColumns + 1, p.canvas.lines * 2));
  }
  if (index < kMostCells) {
    uint8_t* cell = p.canvas.bytes.data() + size_t(index) * 2;
    cell[0] = character;
    cell[1] = uint8_t(p.background * 16 + p.foreground + p.blink);
  }
  // Past the canvas end nothing more can land on it; holding the column
  // there keeps the count from growing without bound.
  if (p.column < kMostCells) p.column += 1;
}

}  // namespace

std::string EncodeTheDraw(const Canvas& canvas) {
  std::string out = Header();
  int16_t lastLine = LastUsedLine(canvas);
  for (int16_t line = 0; line <= lastLine; ++line) {
    const uint8_t* first = CanvasCell(canvas, 0, line);
    uint8_t foreground = first[1] & 15;
    uint8_t background = uint8_t((first[1] & 0x70) >> 4);
    out += char(foreground);
    out += char(kFirstBackgroundCode + background);
    out += StreamCharacter(first[0]);
    int16_t last = LastUsedColumn(canvas, line);
    for (int column = 1; column <= last; ++column) {
      const uint8_t* cell = CanvasCell(canvas, column, line);
      if ((cell[1] & 15) != foreground) {
        foreground = cell[1] & 15;
        out += char(foreground);
      }
      if (((cell[1] & 0x70) >> 4) != background) {
        background = uint8_t((cell[1] & 0x70) >> 4);
        out += char(kFirstBackgroundCode + background);
      }
      out += StreamCharacter(cell[0]);
    }
    out += char(kEndOfLine);
  }
  return out;
}

int SaveTheDraw(Document& document, const std::string& fileName) {
  if (document.canvas.columns > kCanvasColumns) return kTooWideForTheDraw;
  return platform::ReplaceFile(fileName, EncodeTheDraw(document.canvas));
}

int LoadTheDraw(Document& document, const std::string& fileName) {
  StreamReader r;
  if (int error = OpenInput(fileName, r.file)) return error;
  // A SAUCE record after the stream is metadata, not codes.
  r.left = TakeSauce(document, r.file);
  // The format knows no other width.
  document.canvas = BlankCanvas(kCanvasColumns, document.canvas.lines);
  StreamPlacer p{.canvas = document.canvas};
  uint8_t byte = 0;
  for (int i = 0; i < kTheDrawHeaderBytes; ++i) {
    if (!NextByte(r, byte)) break;
  }
  while (NextByte(r, byte)) {
    if (byte < kFirstBackgroundCode) {
      p.foreground = byte;
    } else if (byte <= kLastBackgroundCode) {
      p.background = uint8_t(byte - kFirstBackgroundCode);
    } else if (byte == kEndOfLine) {
      if (p.line < kMaxCanvasLines) p.line += 1;
      p.column = 0;
    } else if (byte == kSpaces || byte == kRepeat) {
      uint8_t count = 0;
      uint8_t character = ' ';
      // A file that ends inside the code places nothing more.
      if (!NextByte(r, count)) break;
      if (byte == kRepeat && !NextByte(r, character)) break;
      for (int i = 0; i <= count; ++i) PlaceCell(p, character);
    } else if (byte == kBlinkOn) {
      p.blink = 128;
    } else if (byte >= 32) {
      PlaceCell(p, byte);
    }
  }
  CloseInput(r.file);
  FitCanvasToArt(document.canvas);
  return r.file.error;
}

}  // namespace cellsmith
