/*
 * Turns the bytes of three binary art formats into a document's canvas, font and palette. Each
 * Load call goes through LoadWith, which reads a bounded number of content bytes, hands them to
 * the matching Decode call and then fits the canvas to the art. ADF and IDF gather their cells in
 * a flat list that PutCells lays out in lines, while the TND decoder walks its stream twice and
 * writes cell by cell. The decoders check size or magic before they touch the document.
 */
#include "cellsmith/formats/palette_font_formats.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cellsmith/art/artwork_extent.h"
#include "platform/picture/text_picture.h"

namespace cellsmith {
namespace {

constexpr size_t kFontBytes = 4096;
constexpr size_t kPaletteBytes = 48;
constexpr size_t kAdfHeaderBytes = 1 + 192 + kFontBytes;
constexpr size_t kIdfHeaderBytes = 12;
constexpr size_t kIdfTailBytes = kFontBytes + kPaletteBytes;
constexpr uint8_t kAdfTextColours[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
constexpr size_t kMostCellBytes = size_t(kMaxCanvasColumns) * kMaxCanvasLines * 2;
constexpr size_t kMostTndBytes = 9 + size_t(kCanvasColumns) * kMaxCanvasLines * 13;

void TakeFont(Document& document, const uint8_t* font) {
  document.font.assign(font, font + kFontBytes);
  document.fontHeight = 16;
}

// The mask keeps each value in 0-63, whatever the high bits in the file are.
void TakePalette(Document& document, const uint8_t* palette) {
  document.palette.resize(kPaletteBytes);
  for (size_t i = 0; i < kPaletteBytes; ++i) document.palette[i] = palette[i] & 63;
}

// Cells in order into a canvas of `columns`, as many lines as they fill.
void PutCells(Document& document, int columns, const std::vector<uint8_t>& cells) {
  // Rounding up gives a partial last line a line of its own: 500 bytes at 80 columns make (500 +
  // 159) / 160 = 4 lines. columns must be at least 1, or this divides by zero.
  size_t lineBytes = size_t(columns) * 2;
  int lines = int(
      std::clamp<size_t>((cells.size() + lineBytes - 1) / lineBytes, 1, size_t(kMaxCanvasLines)));
  document.canvas = BlankCanvas(columns, lines);
  // No cells (a file of its fixed parts only) leave one blank line; an
  // empty list may hold no storage at all, which memcpy must not be given.
  if (cells.empty()) return;
  // The smaller size bounds the copy: surplus cells are cut at the canvas's end, and missing ones
  // leave the blank cells there.
  std::memcpy(document.canvas.bytes.data(), cells.data(),
              std::min(cells.size(), document.canvas.bytes.size()));
}

// Each byte is widened before its shift, as a plain p[0] << 24 would run into the sign bit of an
// int.
uint32_t Be32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Runs decode on at most `most` content bytes; a read error returns before decode is called, and a
// decode error skips the fitting.
template <typename Decode>
int LoadWith(Document& document, const std::string& fileName, size_t most, Decode decode) {
  std::vector<uint8_t> bytes;
  if (int error = ReadContentBytes(document, fileName, most, bytes)) return error;
  int error = decode(bytes);
  // Room to draw below the art, as every loaded canvas has.
  if (error == 0) FitCanvasToArt(document.canvas);
  return error;
}

}  // namespace

int DecodeAdf(const std::vector<uint8_t>& bytes, Document& document) {
  if (bytes.size() < kAdfHeaderBytes) return EBADMSG;
  uint8_t palette[kPaletteBytes];
  // Gathers the 16 text colours from their scattered entries: colour 6 is entry 20, at byte 1 + 20
  // * 3 = 61.
  for (int i = 0; i < 16; ++i)
    std::memcpy(palette + i * 3, bytes.data() + 1 + kAdfTextColours[i] * 3, 3);
  TakePalette(document, palette);
  TakeFont(document, bytes.data() + 1 + 192);
  // Whole lines only, as BIN: a partial line is no art.
  size_t cellBytes = (bytes.size() - kAdfHeaderBytes) / 160 * 160;
  // With 500 bytes after the header, cellBytes is 480, which makes three lines.
  PutCells(document, kCanvasColumns,
           std::vector<uint8_t>(bytes.begin() + long(kAdfHeaderBytes),
                                bytes.begin() + long(kAdfHeaderBytes + cellBytes)));
  return 0;
}

int DecodeIdf(const std::vector<uint8_t>& bytes, Document& document) {
  // This also keeps tail at or beyond the first cell, so the pointer differences below start at 0
  // or more.
  if (bytes.size() < kIdfHeaderBytes + kIdfTailBytes) return EBADMSG;
  const uint8_t* p = bytes.data();
  // x2 is the last column, counted from 0: 79 gives 80 columns.
  int columns = std::clamp(Le16(p + 8) + 1, 1, kMaxCanvasColumns);
  const uint8_t* tail = p + bytes.size() - kIdfTailBytes;
  TakeFont(document, tail);
  TakePalette(document, tail + kFontBytes);
  std::vector<uint8_t> cells;
  size_t most = size_t(columns) * kMaxCanvasLines * 2;
  // Stops at tail, not at the end of the bytes, so the font is not read as cells, and stops early
  // once the canvas is full.
  for (const uint8_t* at = p + kIdfHeaderBytes; tail - at >= 2 && cells.size() < most;) {
    // The bytes 01 00 05 00 41 07 give five cells of 41 07; a count of 0 gives none but still
    // takes its six bytes.
    if (at[0] == 1 && at[1] == 0) {
      if (tail - at < 6) break;
      // The count is cut to the cells still free, so a large one cannot grow the list past the
      // canvas.
      size_t count = std::min<size_t>(Le16(at + 2), (most - cells.size()) / 2);
      for (size_t i = 0; i < count; ++i) cells.insert(cells.end(), at + 4, at + 6);
      at += 6;
    } else {
      cells.insert(cells.end(), at, at + 2);
      at += 2;
    }
  }
  PutCells(document, columns, cells);
  return 0;
}

int DecodeTnd(const std::vector<uint8_t>& bytes, Document& document, ReadExtras& extras) {
  constexpr uint8_t kMagic[9] = {24, 'T', 'U', 'N', 'D', 'R', 'A', '2', '4'};
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return EBADMSG;
  }
  const uint8_t* begin = bytes.data() + sizeof kMagic;
  const uint8_t* end = bytes.data() + bytes.size();
  // First the colours the file uses, in order, to see whether they fit a
  // palette of 16; then the cells.
  std::vector<uint32_t> colours;
  // Parses the stream once and reports to two callbacks, so both passes see the same codes in the
  // same order. place gets a row and column, or UINT32_MAX and a character to draw; colour comes
  // before the character it applies to. A code cut short by the end of the file ends the walk.
  auto walk = [&](auto&& place, auto&& colour) {
    for (const uint8_t* p = begin; p < end;) {
      uint8_t code = *p++;
      if (code == 1) {
        if (end - p < 8) return;
        place(Be32(p), Be32(p + 4));
        p += 8;
      } else if (code == 2 || code == 4 || code == 6) {
        size_t need = code == 6 ? 9 : 5;
        if (size_t(end - p) < need) return;
        uint8_t character = *p++;
        if (code != 4) colour(true, Be32(p) & 0xFFFFFF), p += 4;
        if (code != 2) colour(false, Be32(p) & 0xFFFFFF), p += 4;
        place(UINT32_MAX, character);
      } else {
        place(UINT32_MAX, code);
      }
    }
  };
  walk([](uint32_t, uint32_t) {},
       [&](bool, uint32_t rgb) {
         // Collecting stops at 17 colours, which is enough to know that they do not fit.
         if (colours.size() <= 16 &&
             std::find(colours.begin(), colours.end(), rgb) == colours.end()) {
           colours.push_back(rgb);
         }
       });
  bool ownPalette = colours.size() <= 16;
  uint32_t palette[16];
  std::copy(platform::kCgaPalette, platform::kCgaPalette + 16, palette);
  // The file's colours take the first entries in order of appearance and the CGA colours stay in
  // the rest. palette keeps 8 bits a channel for the matching below, while the document gets 6:
  // 255 becomes 63.
  if (ownPalette) {
    std::copy(colours.begin(), colours.end(), palette);
    document.palette.resize(kPaletteBytes);
    for (int i = 0; i < 16; ++i) {
      for (int k = 0; k < 3; ++k) {
        document.palette[size_t(i * 3 + k)] = uint8_t((palette[i] >> (16 - 8 * k) & 0xFF) >> 2);
      }
    }
  }
  // The canvas grows with the rows the file writes: one of the largest size
  // for every file would cost the full 1.6 MB of cells for a few bytes.
  document.canvas = BlankCanvas(kCanvasColumns, 1);
  int row = 0;
  int column = 0;
  int foreground = 7;
  int background = 0;
  int lastRow = -1;
  walk(
      [&](uint32_t r, uint32_t c) {
        if (r != UINT32_MAX) {
          // Clamped while still unsigned, since a huge value could turn negative as an int. A row
          // past the end becomes kMaxCanvasLines, where characters are dropped until the cursor is
          // placed anew.
          row = int(std::min<uint32_t>(r, kMaxCanvasLines));
          column = int(std::min<uint32_t>(c, kCanvasColumns - 1));
          return;
        }
        if (row >= kMaxCanvasLines) return;
        Canvas& canvas = document.canvas;
        if (row >= canvas.lines) {
          // Doubling keeps the number of growths low for a file written line by line, and row + 1
          // covers a jump: from 1 line, row 100 asks for 101.
          GrowCanvas(canvas, std::min(kMaxCanvasLines, std::max(row + 1, canvas.lines * 2)));
        }
        // Taken after the growth, which may move the cells in memory.
        uint8_t* cell = CanvasCell(canvas, column, row);
        cell[0] = uint8_t(c);
        // Background bit 3 lands in bit 7: background 9 with foreground 14 gives 0x9E.
        cell[1] = uint8_t((background & 7) << 4 | foreground | (background & 8) << 4);
        lastRow = std::max(lastRow, row);
        if (++column == kCanvasColumns) column = 0, ++row;
      },
      [&](bool isForeground, uint32_t rgb) {
        (isForeground ? foreground : background) = platform::NearestColour(rgb, palette);
      });
  // Drops the lines that doubling added below the last row written.
  SetCanvasLines(document.canvas, lastRow + 1);
  extras.iceColour = true;
  return 0;
}

int LoadAdf(Document& document, const std::string& fileName) {
  return LoadWith(document, fileName, kAdfHeaderBytes + kMostCellBytes,
                  [&](const std::vector<uint8_t>& bytes) { return DecodeAdf(bytes, document); });
}

int LoadIdf(Document& document, const std::string& fileName) {
  // The font and palette are found from the file's end: a file longer than
  // the largest art, uncoded, cannot be read in part.
  constexpr size_t kMost = kIdfHeaderBytes + kMostCellBytes + kIdfTailBytes;
  // One byte over the limit is asked for, so that a file that is too long shows as such and gives
  // EFBIG instead of a font taken from the wrong place.
  return LoadWith(document, fileName, kMost + 1, [&](const std::vector<uint8_t>& bytes) {
    return bytes.size() > kMost ? EFBIG : DecodeIdf(bytes, document);
  });
}

int LoadTnd(Document& document, const std::string& fileName, ReadExtras& extras) {
  return LoadWith(document, fileName, kMostTndBytes, [&](const std::vector<uint8_t>& bytes) {
    return DecodeTnd(bytes, document, extras);
  });
}

}  // namespace cellsmith
