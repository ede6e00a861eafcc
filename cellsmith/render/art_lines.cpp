#include "cellsmith/render/art_lines.h"

#include <algorithm>
#include <cstring>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/formats/document_palette.h"
#include "cellsmith/formats/sauce.h"
#include "cellsmith/formats/sauce_fonts.h"
#include "platform/picture/font_catalog.h"

namespace cellsmith {
namespace {

// An option says how bit 7 is drawn; without one the file does (its SAUCE
// iCE flag, or a format's own word, which the load turned into the
// document's iCE colour), as for letter spacing and aspect.
bool IceColourAfterLoad(const Document& document, const PngExportOptions& options) {
  if (options.iceColour || options.blink) return options.iceColour;
  return document.iceColor != 0;
}

int SauceBits(const Document& document, int shift) {
  return document.hasSauce ? (document.sauce.flags >> shift) & 3 : 0;
}

bool NineDots(const Document& document, const PngExportOptions& options) {
  if (options.nineDots || options.eightDots) return options.nineDots;
  return SauceBits(document, kSauceSpacingShift) == kSauceNinePixels;
}

bool Stretched(const Document& document, const PngExportOptions& options) {
  if (options.aspect || options.square) return options.aspect;
  return SauceBits(document, kSauceAspectShift) == kSauceLegacyAspect;
}

// The file's own glyphs, else the option's font, else the one its record
// names, else the VGA's.
const platform::ConsoleFont* FontFor(const Document& document, const PngExportOptions& options,
                                     platform::ConsoleFont& own, std::string& error) {
  if (document.fontHeight >= 1 && document.fontHeight <= platform::kMaxGlyphHeight &&
      document.font.size() == size_t(document.fontHeight) * 256) {
    platform::FontFromRows(document.font.data(), document.fontHeight, own);
    return &own;
  }
  if (!options.font.empty()) return platform::NamedFont(options.font, error);
  std::string named = document.hasSauce ? FontForSauceName(document.sauce.fontName) : "";
  if (platform::IsFontName(named)) return platform::NamedFont(named, error);
  return platform::SystemConsoleFont(error);
}

// The line count of a character record (ASCII, ANSI, ANSI animation); the
// other types carry none, or their file's own header holds it.
int SauceLines(const Document& document) {
  if (!document.hasSauce) return 0;
  const SauceRecord& r = document.sauce;
  bool character = r.dataType == kSauceCharacterData && r.fileType <= kSauceAnsimationFile;
  return character ? std::min<int>(r.tinfo2, kMaxCanvasLines) : 0;
}

void DrawBand(ArtLines& art, int textLine) {
  const Canvas& canvas = *art.canvas;
  const uint8_t* cells =
      textLine < canvas.lines ? CanvasLine(canvas, textLine) : art.blankCells.data();
  platform::DrawTextGrid(art.font, cells, canvas.columns, 1, art.look, true, art.band.data(),
                         art.drawnWidth);
  art.bandOf = textLine;
}

}  // namespace

int PictureLines(const Document& document) {
  // A blank canvas still makes a picture: its first line.
  int lines = std::max(LastUsedLine(document.canvas) + 1, 1);
  return std::max(lines, SauceLines(document));
}

bool StartArtLines(const Document& document, const PngExportOptions& options, ArtLines& art,
                   std::string& message) {
  std::string fontError;
  const platform::ConsoleFont* font = FontFor(document, options, art.font, fontError);
  if (font == nullptr) {
    message = "cannot draw the art: " + fontError;
    return false;
  }
  if (font != &art.font) art.font = *font;
  const Canvas& canvas = document.canvas;
  art.canvas = &canvas;
  art.lines = PictureLines(document);
  art.look = {.iceColour = IceColourAfterLoad(document, options),
              .nineDots = NineDots(document, options)};
  bool stretched = Stretched(document, options);
  art.heightPercent = !stretched ? 100 : art.look.nineDots ? 135 : 120;
  art.scale = options.scale < 1 ? 1 : options.scale;
  art.drawnWidth = canvas.columns * platform::CellWidth(art.look);
  art.drawnHeight = art.lines * art.font.height;
  art.width = art.drawnWidth * art.scale;
  art.height = platform::EnlargedHeight(art.drawnHeight, art.scale, art.heightPercent);
  art.band.assign(size_t(art.drawnWidth) * size_t(art.font.height), 0);
  art.bandOf = -1;
  art.wide.assign(size_t(art.width), 0);
  art.wideOf = -1;
  // Lines below the canvas are what a new canvas holds: blank cells.
  art.blankCells.clear();
  if (art.lines > canvas.lines) {
    Canvas blank = BlankCanvas(canvas.columns, 1);
    art.blankCells = blank.bytes;
  }
  DocumentPalette(document, art.palette);
  return true;
}

const uint8_t* ArtLine(ArtLines& art, int y) {
  int drawn = platform::EnlargedLineSource(y, art.drawnHeight, art.scale, art.heightPercent);
  if (drawn == art.wideOf) return art.wide.data();
  int textLine = drawn / art.font.height;
  if (textLine != art.bandOf) DrawBand(art, textLine);
  const uint8_t* from = art.band.data() + size_t(drawn % art.font.height) * size_t(art.drawnWidth);
  if (art.scale == 1) return from;
  platform::WidenLine(from, art.drawnWidth, art.scale, art.wide.data());
  art.wideOf = drawn;
  return art.wide.data();
}

}  // namespace cellsmith
