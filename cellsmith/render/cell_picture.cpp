/*
 * Turns text cells into a 320 x 200 picture of palette entries. The look is worked out first:
 * DocumentCellLook picks colours and a font, and MakeCellLook builds from them the palette and a
 * table of mixes. DrawCellPicture then draws the cells at 640 x 400 and turns each block of 2 x 2
 * pixels into one by a lookup in that table. Drawing only reads the look, so one look serves any
 * number of canvases.
 */
#include "cellsmith/render/cell_picture.h"

#include <algorithm>
#include <vector>

namespace cellsmith {
namespace {

constexpr int kColours = 16;
constexpr int kFirstMix = kColours;
constexpr int kMixEntries = kColours + kColours * (kColours - 1) / 2;  // 136
constexpr int kDrawnWidth = kPictureColumns * platform::kGlyphWidth;
constexpr int kDrawnHeight = kPictureLines * platform::kGlyphHeight;

// The palette entry of the even mix of colours a < b.
int MixEntry(int a, int b) {
  // Pairs in order (0,1) ... (0,15), (1,2) ...: those before row a, then b's place in it.
  return kFirstMix + a * (2 * kColours - a - 1) / 2 + (b - a - 1);
}

// The entry of the first kMixEntries nearest to the colour `fourTimes` / 4.
int NearestMix(const uint8_t* palette, const int fourTimes[3]) {
  // The target comes multiplied by 4, so the palette is too: quarter mixes are compared exactly,
  // with no rounding first. On a tie the lower entry stays, which puts a plain colour before a
  // mix.
  int best = 0;
  long bestDistance = -1;
  for (int e = 0; e < kMixEntries; ++e) {
    long distance = 0;
    for (int i = 0; i < 3; ++i) {
      long d = long(palette[e * 3 + i]) * 4 - fourTimes[i];
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      best = e;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

void MakeCellLook(const uint8_t* colours, const platform::ConsoleFont& font, bool iceColour,
                  CellLook& look) {
  look.font = font;
  // The copy above is enough for a font of 16 rows. For another height the copy is set to 16 rows
  // first, then its glyphs are replaced one by one from the given font.
  if (font.height != platform::kGlyphHeight) {
    look.font.height = platform::kGlyphHeight;
    for (int code = 0; code < 256; ++code) platform::BorrowGlyph(look.font, font, uint8_t(code));
  }
  look.text = {.iceColour = iceColour, .nineDots = false};
  for (uint8_t& p : look.palette) p = 0;
  for (int c = 0; c < kColours; ++c) {
    for (int i = 0; i < 3; ++i) look.palette[c * 3 + i] = colours[c * 3 + i] & 63;
  }
  // The 16 colours must be in place before this loop, and these mixes before the next one, which
  // searches them. The + 1 rounds a half up: 0 and 63 give 32.
  for (int a = 0; a < kColours; ++a) {
    for (int b = a + 1; b < kColours; ++b) {
      int e = MixEntry(a, b);
      for (int i = 0; i < 3; ++i) {
        look.palette[e * 3 + i] =
            uint8_t((look.palette[a * 3 + i] + look.palette[b * 3 + i] + 1) / 2);
      }
    }
  }
  // m[n] is the entry for n pixels of b and 4 - n of a. With a at 0 and b at 63, n = 1 looks for
  // 63 / 4 and n = 3 for 189 / 4 in each channel.
  for (int a = 0; a < kColours; ++a) {
    for (int b = 0; b < kColours; ++b) {
      uint8_t* m = look.mix[a][b];
      m[0] = uint8_t(a);
      m[4] = uint8_t(b);
      if (a == b) {
        m[1] = m[2] = m[3] = uint8_t(a);
        continue;
      }
      // MixEntry needs the lower colour first, and an even mix is the same either way round.
      // Colours 1 and 2 give 16 + 1 * 30 / 2 + 0 = 31, just after the fifteen pairs of colour 0.
      m[2] = uint8_t(a < b ? MixEntry(a, b) : MixEntry(b, a));
      for (int n : {1, 3}) {
        int fourTimes[3];
        for (int i = 0; i < 3; ++i) {
          fourTimes[i] = (4 - n) * look.palette[a * 3 + i] + n * look.palette[b * 3 + i];
        }
        m[n] = uint8_t(NearestMix(look.palette, fourTimes));
      }
    }
  }
}

bool DocumentCellLook(const Document& document, CellLook& look, std::string& message) {
  uint8_t colours[kColours * 3];
  // Only a palette of exactly 48 bytes is taken; any other size falls back to the CGA colours, cut
  // from 8 bits to 6 (170 becomes 42).
  if (document.palette.size() == sizeof colours) {
    for (size_t i = 0; i < sizeof colours; ++i) colours[i] = document.palette[i];
  } else {
    for (int c = 0; c < kColours; ++c) {
      uint32_t rgb = platform::kCgaPalette[c];
      colours[c * 3] = uint8_t(rgb >> 16 & 0xFF) >> 2;
      colours[c * 3 + 1] = uint8_t(rgb >> 8 & 0xFF) >> 2;
      colours[c * 3 + 2] = uint8_t(rgb & 0xFF) >> 2;
    }
  }
  bool iceColour = document.iceColor != 0;
  if (document.fontHeight >= 1 && document.fontHeight <= platform::kMaxGlyphHeight &&
      document.font.size() == size_t(document.fontHeight) * 256) {
    platform::ConsoleFont own;
    platform::FontFromRows(document.font.data(), document.fontHeight, own);
    MakeCellLook(colours, own, iceColour, look);
    return true;
  }
  std::string error;
  const platform::ConsoleFont* font = platform::SystemConsoleFont(error);
  if (font == nullptr) {
    message = "cannot draw the art: " + error;
    return false;
  }
  MakeCellLook(colours, *font, iceColour, look);
  return true;
}

void DrawCellPicture(const Canvas& canvas, const CellLook& look, uint8_t* pixels) {
  // Cells beyond the canvas hold character 0 in colour 0 on colour 0.
  std::vector<uint8_t> cells(size_t(kPictureColumns) * kPictureLines * 2, 0);
  int columns = std::min<int>(canvas.columns, kPictureColumns);
  int lines = std::min<int>(canvas.lines, kPictureLines);
  for (int l = 0; l < lines; ++l) {
    const uint8_t* from = CanvasLine(canvas, l);
    // A cell is two bytes. Lines go in at the picture's own step of 160 bytes, so a narrower
    // canvas leaves the rest of each line zero.
    std::copy(from, from + columns * 2, cells.begin() + l * kPictureColumns * 2);
  }
  std::vector<uint8_t> drawn(size_t(kDrawnWidth) * kDrawnHeight);
  platform::DrawTextGrid(look.font, cells.data(), kPictureColumns, kPictureLines, look.text, true,
                         drawn.data(), kDrawnWidth);
  for (int y = 0; y < kFliHeight; ++y) {
    const uint8_t* top = drawn.data() + size_t(y) * 2 * kDrawnWidth;
    const uint8_t* bottom = top + kDrawnWidth;
    uint8_t* out = pixels + size_t(y) * kFliWidth;
    for (int x = 0; x < kFliWidth; ++x) {
      const uint8_t four[4] = {top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]};
      // The first pixel names a, and n counts those that differ, which share one colour b. Pixels
      // 7, 0, 0, 7 give a = 7, b = 0, n = 2: the even mix. Four alike leave b equal to a and n at
      // 0.
      uint8_t a = four[0] & 15;
      uint8_t b = a;
      int n = 0;
      for (uint8_t p : four) {
        if ((p & 15) == a) continue;
        b = p & 15;
        ++n;
      }
      out[x] = look.mix[a][b][n];
    }
  }
}

}  // namespace cellsmith
