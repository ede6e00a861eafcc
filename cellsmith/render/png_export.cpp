#include "cellsmith/render/png_export.h"

#include <unistd.h>

#include <cstring>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/document_palette.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/sauce.h"
#include "cellsmith/formats/sauce_fonts.h"
#include "platform/files/dos_errors.h"
#include "platform/files/safe_write.h"
#include "platform/picture/font_catalog.h"
#include "platform/picture/png_file.h"
#include "platform/picture/text_picture.h"
#include "platform/text/utf8_text.h"

namespace cellsmith {
namespace {

constexpr int kFailed = 1;

// 1,000 columns of 9 pixels by 10,000 lines of 32 rows, scaled 8 times and
// stretched, would take a terabyte; a picture of more pixels than this is
// refused instead (a 160-column piece of 2,000 lines at scale 2 is 80 MB).
constexpr uint64_t kMostPixels = uint64_t(1) << 30;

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

int WriteOut(const std::string& out, const ArtPicture& picture, std::string& message) {
  std::string png;
  std::string error;
  if (!platform::EncodePng(picture.pixels.data(), picture.width, picture.height, picture.palette,
                           16, png, error)) {
    message = platform::PrintableText(out) + ": " + error;
    return kFailed;
  }
  if (out != "-") {
    if (int failure = platform::ReplaceFile(out, png)) {
      message = platform::PrintableText(out) + ": " + std::strerror(failure);
      return kFailed;
    }
    return 0;
  }
  if (int failure = platform::WriteAllTo(STDOUT_FILENO, png)) {
    message = std::string("standard output: ") + std::strerror(failure);
    return kFailed;
  }
  return 0;
}

}  // namespace

std::string PngNameFor(const std::string& file) {
  std::string name = NameOf(file);
  size_t dot = name.rfind('.');
  return FolderOf(file) + (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) +
         ".png";
}

std::string PackPngName(const std::string& folder, const std::string& file) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  return base + NameOf(file) + ".png";
}

bool DrawArtPicture(const Document& document, const PngExportOptions& options, ArtPicture& picture,
                    std::string& message) {
  std::string fontError;
  platform::ConsoleFont own;
  const platform::ConsoleFont* font = FontFor(document, options, own, fontError);
  if (font == nullptr) {
    message = "cannot draw the art: " + fontError;
    return false;
  }
  const Canvas& canvas = document.canvas;
  // A blank canvas still makes a picture: its first line.
  int lines = LastUsedLine(canvas) + 1;
  if (lines < 1) lines = 1;
  platform::TextLook look{.iceColour = IceColourAfterLoad(document, options),
                          .nineDots = NineDots(document, options)};
  bool stretched = Stretched(document, options);
  int heightPercent = !stretched ? 100 : look.nineDots ? 135 : 120;
  int scale = options.scale < 1 ? 1 : options.scale;
  int width = canvas.columns * platform::CellWidth(look);
  int height = lines * font->height;
  uint64_t finalPixels =
      uint64_t(width) * uint64_t(height) * uint64_t(scale * scale) * uint64_t(heightPercent) / 100;
  if (finalPixels > kMostPixels) {
    message = "the picture would take " + std::to_string(finalPixels) +
              " pixels, more than this renderer holds (" + std::to_string(kMostPixels) + ")";
    return false;
  }
  picture.pixels.assign(size_t(width) * size_t(height), 0);
  platform::DrawTextGrid(*font, canvas.bytes.data(), canvas.columns, lines, look, true,
                         picture.pixels.data(), width);
  if (scale > 1 || heightPercent > 100) {
    picture.pixels = platform::EnlargePicture(picture.pixels, width, height, scale, heightPercent);
  }
  picture.width = width;
  picture.height = height;
  DocumentPalette(document, picture.palette);
  return true;
}

int ExportPng(const std::string& file, const std::string& out, const PngExportOptions& options,
              std::string& message) {
  std::string notice;
  return ExportPng(file, out, options, message, notice);
}

int ExportPng(const std::string& file, const std::string& out, const PngExportOptions& options,
              std::string& message, std::string& notice) {
  // The load dialog's own read: the reader the file selects, on a blank canvas.
  Document document;
  int columns = options.columns > 0 ? options.columns : kCanvasColumns;
  if (int error = ReadArtFile(document, FolderOf(file), NameOf(file), notice, columns)) {
    message = platform::PrintableText(file) + ": " + ReadFailureText(error);
    return kFailed;
  }
  ArtPicture picture;
  if (!DrawArtPicture(document, options, picture, message)) {
    message = platform::PrintableText(file) + ": " + message;
    return kFailed;
  }
  return WriteOut(out, picture, message);
}

}  // namespace cellsmith
