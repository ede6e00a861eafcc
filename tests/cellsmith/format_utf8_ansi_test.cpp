#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/utf8_ansi.h"
#include "platform/terminal/cp437.h"

namespace cellsmith {
namespace {

// The CGA's colours and the SGR numbers of the PC colours, written out by
// hand for the reading back.
constexpr uint32_t kCga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                               0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                               0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr int kSgrOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int PcOfRgb(uint32_t rgb) {
  for (int i = 0; i < 16; ++i) {
    if (kCga[i] == rgb) return i;
  }
  return -1;
}

int PcOfSgr(int sgr) {
  int bright = (sgr >= 90) ? 8 : 0;
  int base = sgr % 10;
  for (int i = 0; i < 8; ++i) {
    if (kSgrOfPc[i] == base) return i + bright;
  }
  return -1;
}

// The text read back as a terminal would: SGR sequences set the look (a
// reset first, then 38;2 / 48;2 or 30-37, 90-97, 40-47, 100-107, and 5 for
// blink), UTF-8 characters fill cells, a newline ends a line.
Canvas ReadBack(const std::string& text, int columns, int lines) {
  Canvas canvas = BlankCanvas(columns, lines);
  int column = 0;
  int line = 0;
  int foreground = 7;
  int background = 0;
  bool blink = false;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == 0x1B) {
      size_t end = text.find('m', i);
      std::string body = text.substr(i + 2, end - i - 2);
      i = end + 1;
      std::vector<int> n;
      for (size_t at = 0; at <= body.size();) {
        size_t semi = body.find(';', at);
        if (semi == std::string::npos) semi = body.size();
        n.push_back(std::atoi(body.substr(at, semi - at).c_str()));
        at = semi + 1;
      }
      for (size_t k = 0; k < n.size(); ++k) {
        if (n[k] == 0) foreground = 7, background = 0, blink = false;
        if (n[k] == 5) blink = true;
        if ((n[k] == 38 || n[k] == 48) && k + 4 < n.size() && n[k + 1] == 2) {
          int pc = PcOfRgb(uint32_t(n[k + 2] << 16 | n[k + 3] << 8 | n[k + 4]));
          (n[k] == 38 ? foreground : background) = pc;
          k += 4;
        } else if ((n[k] >= 30 && n[k] <= 37) || (n[k] >= 90 && n[k] <= 97)) {
          foreground = PcOfSgr(n[k]);
        } else if ((n[k] >= 40 && n[k] <= 47) || (n[k] >= 100 && n[k] <= 107)) {
          background = PcOfSgr(n[k] - 10);
        }
      }
      continue;
    }
    if (b == '\n') {
      ++line;
      column = 0;
      ++i;
      continue;
    }
    int length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    char32_t code = length == 1 ? b : char32_t(b & (0x7F >> length));
    for (int k = 1; k < length; ++k) code = code << 6 | (text[i + size_t(k)] & 0x3F);
    i += size_t(length);
    int bit7 = background >= 8 || blink ? 0x80 : 0;
    uint8_t* cell = CanvasCell(canvas, column++, line);
    cell[0] = uint8_t(platform::Cp437FromUnicode(code));
    cell[1] = uint8_t(bit7 | (background & 7) << 4 | foreground);
  }
  return canvas;
}

// Every character (but 0 and 255, which the PC shows as blanks) in every
// attribute: 16 x 16 cells.
Document AllCells() {
  Document document;
  document.canvas = BlankCanvas(16, 16);
  for (int i = 0; i < 256; ++i) {
    uint8_t* cell = CanvasCell(document.canvas, i % 16, i / 16);
    cell[0] = i == 0 || i == 255 ? 'x' : uint8_t(i);
    cell[1] = uint8_t(i);
  }
  return document;
}

TEST(Utf8Ansi, ReadBackGivesTheArtInEveryColourMode) {
  Document art = AllCells();
  for (bool sixteen : {false, true}) {
    for (bool ice : {false, true}) {
      std::string text = EncodeUtf8Ansi(art, {.sixteenColours = sixteen, .iceColour = ice});
      EXPECT_EQ(ReadBack(text, 16, 16), art.canvas) << "16 " << sixteen << " ice " << ice;
      // Blink is said only where the art blinks, and never with iCE colour.
      EXPECT_EQ(text.find(";5m") != std::string::npos, !ice);
    }
  }
}

TEST(Utf8Ansi, LinesEndWithAResetAndBlankEndsAreLeftOut) {
  Document document;
  document.canvas = BlankCanvas(10, 3);
  uint8_t* a = CanvasCell(document.canvas, 1, 0);
  a[0] = 0xDB;
  a[1] = 0x1C;
  uint8_t* b = CanvasCell(document.canvas, 0, 2);
  b[0] = 'z';
  b[1] = 0x07;
  EXPECT_EQ(EncodeUtf8Ansi(document, {.sixteenColours = true}),
            "\x1b[0;37;40m \x1b[0;91;44m\xE2\x96\x88\x1b[0m\n"
            "\n"
            "\x1b[0;37;40mz\x1b[0m\n");
}

TEST(Utf8Ansi, AFilesOwnPaletteGivesTheColours) {
  Document document;
  document.canvas = BlankCanvas(1, 1);
  uint8_t* cell = CanvasCell(document.canvas, 0, 0);
  cell[0] = 'p';
  cell[1] = 0x21;  // colour 1 on colour 2
  document.palette.assign(48, 0);
  document.palette[3] = 63;  // colour 1: red
  document.palette[7] = 32;  // colour 2: green 32 of 63
  EXPECT_EQ(EncodeUtf8Ansi(document, {}), "\x1b[0;38;2;255;0;0;48;2;0;129;0mp\x1b[0m\n");
}

}  // namespace
}  // namespace cellsmith
