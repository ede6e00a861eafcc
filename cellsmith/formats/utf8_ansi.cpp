/*
 * Turns a canvas into lines of UTF-8 text with SGR colours, and judges whether incoming bytes are
 * such text. Encoding walks each line's cells and starts a new colour sequence only where the
 * attribute changes. For reading, WeighUtf8 gathers evidence over successive blocks and IsUtf8Art
 * gives the verdict once after the last; the two share one Utf8Evidence.
 */
#include "cellsmith/formats/utf8_ansi.h"

#include <cstdio>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/formats/ansi_colour.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/document_palette.h"
#include "platform/terminal/cp437.h"

namespace cellsmith {
namespace {

// Red is not masked, so rgb must hold nothing above bit 23.
void AppendRgb(std::string& out, int selector, uint32_t rgb) {
  char text[32];
  std::snprintf(text, sizeof text, ";%d;2;%u;%u;%u", selector, unsigned(rgb >> 16),
                unsigned(rgb >> 8 & 0xFF), unsigned(rgb & 0xFF));
  out += text;
}

// One SGR sequence that sets every part of the cell's look from a reset, so
// no state of the line before can leak into it.
void AppendRendition(std::string& out, uint8_t attribute, const Utf8AnsiLook& look,
                     const uint32_t* palette) {
  int foreground = attribute & 15;
  int background = (attribute >> 4) & 7;
  bool bit7 = (attribute & 0x80) != 0;
  // Attribute 0x9F has background 1 and bit 7 set: with iCE colour it becomes background 9,
  // without it stays 1 and blinks.
  if (bit7 && look.iceColour) background += 8;
  out += "\x1b[0";
  if (look.sixteenColours) {
    char text[24];
    // Colours 4 and 12 share table entry 4; the bright one adds 90 instead of 30.
    int fg = kAnsiColour[foreground & 7] + (foreground >= 8 ? 90 : 30);
    int bg = kAnsiColour[background & 7] + (background >= 8 ? 100 : 40);
    std::snprintf(text, sizeof text, ";%d;%d", fg, bg);
    out += text;
  } else {
    AppendRgb(out, 38, palette[foreground]);
    AppendRgb(out, 48, palette[background]);
  }
  if (bit7 && !look.iceColour) out += ";5";
  out += 'm';
}

}  // namespace

std::string EncodeUtf8Ansi(const Document& document, const Utf8AnsiLook& look) {
  const Canvas& canvas = document.canvas;
  uint32_t palette[16];
  DocumentPalette(document, palette);
  std::string out;
  int16_t lastLine = LastUsedLine(canvas);
  for (int16_t line = 0; line <= lastLine; ++line) {
    int16_t last = LastUsedColumn(canvas, line);
    // An int, so that -1 equals no attribute byte and the first cell always gets a sequence.
    int shown = -1;  // the attribute the terminal has; none at the line's start
    for (int column = 0; column <= last; ++column) {
      const uint8_t* cell = CanvasCell(canvas, column, line);
      if (cell[1] != shown) {
        AppendRendition(out, cell[1], look, palette);
        shown = cell[1];
      }
      platform::AppendUtf8(out, platform::Cp437ToUnicode(cell[0]));
    }
    // A line that drew no cell has nothing to reset.
    out += shown >= 0 ? "\x1b[0m\n" : "\n";
  }
  return out;
}

void WeighUtf8(Utf8Evidence& evidence, const uint8_t* bytes, size_t size) {
  // One malformed byte settles the verdict, so later blocks are not split.
  if (evidence.broken) return;
  SplitUtf8(
      evidence.blocks, bytes, size, [](const uint8_t*, size_t) {},
      [&](int32_t code, uint8_t) {
        if (code < 0) {
          evidence.broken = true;
        } else if (platform::Cp437FromUnicode(char32_t(code)) >= 0) {
          ++evidence.glyphs;
        } else {
          ++evidence.strangers;
        }
      });
}

bool IsUtf8Art(Utf8Evidence& evidence) {
  EndUtf8(evidence.blocks, [&](int32_t, uint8_t) { evidence.broken = true; });
  // Pure ASCII leaves both counts at 0 and so is not taken for UTF-8 art.
  return !evidence.broken && evidence.glyphs > evidence.strangers;
}

uint8_t Cp437OfUtf8Character(char32_t code) {
  int byte = platform::Cp437FromUnicode(code);
  return byte < 0 ? uint8_t('?') : uint8_t(byte);
}

int SaveUtf8Ansi(Document& document, const std::string& fileName) {
  Utf8AnsiLook look{.sixteenColours = false, .iceColour = document.iceColor != 0};
  return WriteArtworkFile(document, FileFormat::Utf8Ansi, fileName, EncodeUtf8Ansi(document, look));
}

}  // namespace cellsmith
