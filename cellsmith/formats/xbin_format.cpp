#include "cellsmith/formats/xbin_format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/content_bytes.h"

namespace cellsmith {
namespace {

constexpr int kPaletteBytes = 48;
constexpr int kMaxFontHeight = 32;
constexpr int kDefaultFontHeight = 16;
constexpr int kLongestRun = 64;  // six bits of length - 1

// The most an XBin file of the canvas's largest size takes: header, palette,
// a 512-character font of the tallest glyphs and every cell uncompressed.
constexpr size_t kMaxXBinBytes = kXBinHeaderBytes + kPaletteBytes + kMaxFontHeight * 512 +
                                 size_t(kMaxCanvasColumns) * kMaxCanvasLines * 2;

enum RunKind : uint8_t { kPlain = 0, kSameCharacter = 1, kSameAttribute = 2, kSameCell = 3 };

// Cells of the file in order, whatever its width: those past the canvas's
// 1,000 columns or 10,000 lines are dropped. The canvas grows with the
// lines the cells reach, not to the lines the header promises: a header of
// a few bytes may promise 20 MB of canvas that nothing fills.
struct CellSink {
  Canvas& canvas;
  int fileColumns;
  size_t total;   // cells the header promises
  int mostLines;  // the header's lines, cut to the canvas's
  size_t next = 0;

  bool Full() const { return next >= total; }
  void Put(uint8_t character, uint8_t attribute) {
    int column = int(next % size_t(fileColumns));
    int line = int(next / size_t(fileColumns));
    ++next;
    if (column >= canvas.columns || line >= mostLines) return;
    if (line >= canvas.lines) {
      GrowCanvas(canvas, std::min(mostLines, std::max(line + 1, canvas.lines * 2)));
    }
    uint8_t* cell = CanvasCell(canvas, column, line);
    cell[0] = character;
    cell[1] = attribute;
  }
};

// A run's byte, then what its kind needs; a run cut by the file's end puts
// what it has.
void DecodeRuns(const uint8_t* p, const uint8_t* end, CellSink& sink) {
  while (p < end && !sink.Full()) {
    uint8_t kind = *p >> 6;
    int count = (*p & 63) + 1;
    ++p;
    if (kind == kSameCell) {
      if (end - p < 2) return;
      for (int i = 0; i < count && !sink.Full(); ++i) sink.Put(p[0], p[1]);
      p += 2;
    } else if (kind == kPlain) {
      for (int i = 0; i < count && end - p >= 2 && !sink.Full(); ++i, p += 2) sink.Put(p[0], p[1]);
    } else {
      if (p == end) return;
      uint8_t same = *p++;
      for (int i = 0; i < count && p < end && !sink.Full(); ++i, ++p) {
        if (kind == kSameCharacter) {
          sink.Put(same, *p);
        } else {
          sink.Put(*p, same);
        }
      }
    }
  }
}

// How far from `at` the cells stay the same in character, in attribute or
// in both, within the line and one run's length.
int Repeats(const uint8_t* line, int at, int end, int byte) {
  int n = 1;
  while (at + n < end && n < kLongestRun && line[(at + n) * 2 + byte] == line[at * 2 + byte]) ++n;
  return n;
}

int SameCells(const uint8_t* line, int at, int end) {
  int n = 1;
  while (at + n < end && n < kLongestRun &&
         std::memcmp(line + (at + n) * 2, line + at * 2, 2) == 0) {
    ++n;
  }
  return n;
}

// Runs never cross a line's end, so each line can be decoded on its own.
// Repeats of three or more cells go in a run of their own; the cells between
// gather in plain runs.
void EncodeLine(const uint8_t* line, int columns, std::string& out) {
  int plainStart = 0;
  auto flushPlain = [&](int upTo) {
    while (plainStart < upTo) {
      int n = std::min(upTo - plainStart, kLongestRun);
      out += char(kPlain << 6 | (n - 1));
      out.append(reinterpret_cast<const char*>(line + plainStart * 2), size_t(n) * 2);
      plainStart += n;
    }
  };
  int at = 0;
  while (at < columns) {
    int both = SameCells(line, at, columns);
    int characters = Repeats(line, at, columns, 0);
    int attributes = Repeats(line, at, columns, 1);
    int best = std::max({both, characters, attributes});
    if (best < 3) {
      ++at;
      continue;
    }
    flushPlain(at);
    if (both == best) {
      out += char(kSameCell << 6 | (both - 1));
      out.append(reinterpret_cast<const char*>(line + at * 2), 2);
    } else {
      int byte = characters == best ? 0 : 1;
      out += char((byte == 0 ? kSameCharacter : kSameAttribute) << 6 | (best - 1));
      out += char(line[at * 2 + byte]);
      for (int i = 0; i < best; ++i) out += char(line[(at + i) * 2 + 1 - byte]);
    }
    at += best;
    plainStart = at;
  }
  flushPlain(columns);
}

}  // namespace

bool IsXBin(const uint8_t* bytes, size_t size) {
  return size >= sizeof kXBinMagic && std::memcmp(bytes, kXBinMagic, sizeof kXBinMagic) == 0;
}

std::string EncodeXBin(const Document& document) {
  const Canvas& canvas = document.canvas;
  int lines = std::max<int>(LastUsedLine(canvas) + 1, 1);
  bool hasPalette = document.palette.size() == size_t(kPaletteBytes);
  int fontHeight = document.fontHeight;
  bool hasFont = fontHeight >= 1 && fontHeight <= kMaxFontHeight &&
                 document.font.size() == size_t(fontHeight) * 256;
  uint8_t flags = uint8_t((hasPalette ? kXBinPaletteFlag : 0) | (hasFont ? kXBinFontFlag : 0) |
                          (document.iceColor != 0 ? kXBinNonBlinkFlag : 0));
  std::string out(reinterpret_cast<const char*>(kXBinMagic), sizeof kXBinMagic);
  out += char(canvas.columns & 0xFF);
  out += char(canvas.columns >> 8);
  out += char(lines & 0xFF);
  out += char(lines >> 8);
  out += char(hasFont ? fontHeight : kDefaultFontHeight);
  size_t flagsAt = out.size();
  out += char(flags);
  if (hasPalette) out.append(document.palette.begin(), document.palette.end());
  if (hasFont) out.append(document.font.begin(), document.font.end());
  size_t cellBytes = size_t(lines) * size_t(canvas.LineBytes());
  std::string packed;
  for (int line = 0; line < lines && packed.size() < cellBytes; ++line) {
    EncodeLine(CanvasLine(canvas, line), canvas.columns, packed);
  }
  if (packed.size() < cellBytes) {
    out[flagsAt] = char(flags | kXBinCompressedFlag);
    return out + packed;
  }
  return out.append(reinterpret_cast<const char*>(canvas.bytes.data()), cellBytes);
}

int SaveXBin(Document& document, const std::string& fileName) {
  return WriteArtworkFile(document, FileFormat::XBin, fileName, EncodeXBin(document));
}

int DecodeXBin(const std::vector<uint8_t>& bytes, Document& document, ReadExtras& extras) {
  if (!IsXBin(bytes.data(), bytes.size()) || bytes.size() < size_t(kXBinHeaderBytes)) {
    return EBADMSG;
  }
  const uint8_t* p = bytes.data();
  const uint8_t* end = p + bytes.size();
  int columns = Le16(p + 5);
  int lines = Le16(p + 7);
  int fontHeight = p[9] == 0 ? kDefaultFontHeight : p[9];
  uint8_t flags = p[10];
  if (columns == 0 || lines == 0 || fontHeight > kMaxFontHeight) return EBADMSG;
  p += kXBinHeaderBytes;
  document.palette.clear();
  if (flags & kXBinPaletteFlag) {
    if (end - p < kPaletteBytes) return EBADMSG;
    // Six bits a component; stray high bits would not fit the DAC.
    for (int i = 0; i < kPaletteBytes; ++i) document.palette.push_back(p[i] & 63);
    p += kPaletteBytes;
  }
  document.font.clear();
  document.fontHeight = 0;
  if (flags & kXBinFontFlag) {
    int glyphs = (flags & kXBinWideFontFlag) ? 512 : 256;
    size_t fontBytes = size_t(fontHeight) * size_t(glyphs);
    if (size_t(end - p) < fontBytes) return EBADMSG;
    document.font.assign(p, p + size_t(fontHeight) * 256);
    document.fontHeight = int16_t(fontHeight);
    if (glyphs == 512) {
      extras.notice = "The font has 512 characters; only the first 256 are shown.";
    }
    p += fontBytes;
  }
  int mostLines = std::min(lines, kMaxCanvasLines);
  document.canvas = BlankCanvas(std::min(columns, kMaxCanvasColumns), 1);
  CellSink sink{document.canvas, columns, size_t(columns) * size_t(lines), mostLines};
  if (flags & kXBinCompressedFlag) {
    DecodeRuns(p, end, sink);
  } else {
    for (; end - p >= 2 && !sink.Full(); p += 2) sink.Put(p[0], p[1]);
  }
  size_t reached = (sink.next + size_t(columns) - 1) / size_t(columns);
  SetCanvasLines(document.canvas, int(std::min<size_t>(reached, size_t(mostLines))));
  extras.iceColour = (flags & kXBinNonBlinkFlag) != 0;
  return 0;
}

int LoadXBin(Document& document, const std::string& fileName, ReadExtras& extras) {
  std::vector<uint8_t> bytes;
  if (int error = ReadContentBytes(document, fileName, kMaxXBinBytes, bytes)) return error;
  int error = DecodeXBin(bytes, document, extras);
  // Room to draw below the art, as every loaded canvas has.
  if (error == 0) FitCanvasToArt(document.canvas);
  return error;
}

}  // namespace cellsmith
