#include "cellsmith/formats/file_format.h"

#include <cctype>

#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/formats/ansi_reader.h"
#include "cellsmith/formats/ansi_writer.h"
#include "cellsmith/formats/ascii_format.h"
#include "cellsmith/formats/binary_format.h"
#include "cellsmith/formats/thedraw_format.h"
#include "platform/files/dos_errors.h"

namespace cellsmith {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

const char* DefaultExtension(FileFormat format) {
  switch (format) {
    case FileFormat::Binary: return "BIN";
    case FileFormat::Ascii: return "ASC";
    case FileFormat::Ansi: return "ANS";
    case FileFormat::TheDraw: return "TD";
  }
  return "";
}

FileFormat FormatForExtension(std::string_view extension) {
  if (SameIgnoringCase(extension, "TD")) return FileFormat::TheDraw;
  if (SameIgnoringCase(extension, "BIN")) return FileFormat::Binary;
  return FileFormat::Ansi;
}

bool ExtensionFitsFormat(std::string_view extension, FileFormat format) {
  if (format != FileFormat::Ansi) return SameIgnoringCase(extension, DefaultExtension(format));
  return FormatForExtension(extension) == FileFormat::Ansi && !SameIgnoringCase(extension, "ASC");
}

std::string ArtworkErrorText(int error) {
  if (error == kTooWideForTheDraw) return "TheDraw files are 80 columns wide";
  if (error == kTooWideForBinary) return "BIN files are at most 510 wide";
  return platform::FileErrorText(error);
}

int SaveArtwork(Document& document, FileFormat format, const std::string& fileName) {
  switch (format) {
    case FileFormat::Binary: return SaveBinary(document, fileName);
    case FileFormat::Ascii: return SaveAscii(document, fileName);
    case FileFormat::Ansi: return SaveAnsi(document, fileName);
    case FileFormat::TheDraw: return SaveTheDraw(document, fileName);
  }
  return 0;
}

namespace {

int ReadArtwork(Document& document, FileFormat format, const std::string& fileName) {
  switch (format) {
    case FileFormat::Binary: return LoadBinary(document, fileName);
    case FileFormat::TheDraw: return LoadTheDraw(document, fileName);
    case FileFormat::Ascii:
    case FileFormat::Ansi: return LoadAnsi(document, fileName);
  }
  return 0;
}

}  // namespace

int LoadArtwork(Document& document, FileFormat format, const std::string& fileName) {
  int error = ReadArtwork(document, format, fileName);
  // Art drawn for bright backgrounds says so in its record; shown blinking
  // it would look wrong, and saved again it would lose the flag.
  bool iceArt = document.hasSauce && (document.sauce.flags & kSauceIceColourFlag) != 0;
  if (error == 0 && iceArt && document.iceColor == 0) ToggleIceColour(document.iceColor);
  return error;
}

}  // namespace cellsmith
