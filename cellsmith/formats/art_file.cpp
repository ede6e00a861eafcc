/*
 * Reads an art file into a document and words what the user is told when that fails or gives an
 * empty canvas. ReadArtFile loads straight into the live document, so it first copies the fields
 * it puts back on an error. The document takes the new name and path only after a successful load,
 * and NothingReadText later works from that stored path.
 */
#include "cellsmith/formats/art_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/name_spelling.h"
#include "cellsmith/formats/project_file.h"
#include "platform/files/dos_errors.h"

namespace cellsmith {

// A failed load keeps what was there, the metadata too: a blank canvas
// under the old name would invite saving nothing over the file.
int ReadArtFile(Document& document, const std::string& folder, const std::string& name,
                std::string& notice, int columns, const PlayWatcher* watcher) {
  Canvas before = document.canvas;
  SauceRecord sauceBefore = document.sauce;
  bool hadSauce = document.hasSauce;
  std::vector<uint8_t> fontBefore = document.font;
  int16_t fontHeightBefore = document.fontHeight;
  std::vector<uint8_t> paletteBefore = document.palette;
  // The width matters to the loaders: the ANSI one plays on a screen as wide as this canvas unless
  // a SAUCE record gives another width.
  document.canvas = BlankCanvas(columns);
  std::string path = folder + name;
  FileFormat format = FormatForFile(path, ExtensionOf(name));
  int error = LoadArtwork(document, format, path, notice, watcher);
  if (error != 0) {
    // The canvas may be partly filled by now: LoadAnsi, for one, reports a read error only after
    // its rows are in.
    document.canvas = std::move(before);
    document.sauce = sauceBefore;
    document.hasSauce = hadSauce;
    document.font = std::move(fontBefore);
    document.fontHeight = fontHeightBefore;
    document.palette = std::move(paletteBefore);
    return error;
  }
  // A project keeps its cells exactly: a layer's character 0 on attribute 0
  // is the cell that lets the layers below show.
  if (format != FileFormat::Project) {
    NormalizeCells(document.canvas);
    document.stack = LayerStack{};  // a flat file's art has no layers
  }
  TakeFileName(document, folder, name);
  return 0;
}

// The two strings are joined as they are, so a folder that isn't empty must end in its separator.
void TakeFileName(Document& document, const std::string& folder, const std::string& name) {
  document.fileName = DialogName(BaseOf(name));
  document.filePath = folder + name;
}

namespace {

const char* FormatName(FileFormat format) {
  switch (format) {
    case FileFormat::Binary: return "binary";
    case FileFormat::Ascii: return "ASCII";
    case FileFormat::Ansi: return "ANSI";
    case FileFormat::TheDraw: return "TheDraw";
    case FileFormat::XBin: return "XBin";
    case FileFormat::Utf8Ansi: return "UTF-8 ANSI";
    case FileFormat::Pcb: return "PCBoard";
    case FileFormat::Tnd: return "Tundra";
    case FileFormat::Adf: return "ADF";
    case FileFormat::Idf: return "IDF";
    case FileFormat::Project: return "project";
  }
  return "ANSI";
}

}  // namespace

// Empty when the canvas has a used line or the document has no path, so there is nothing to
// report.
std::string NothingReadText(const Document& document) {
  if (LastUsedLine(document.canvas) >= 0 || document.filePath.empty()) return "";
  const std::string& path = document.filePath;
  std::string name = DialogName(NameOf(path));
  std::error_code failed;
  // The error_code form doesn't throw; if the size can't be had, the general message below is
  // given.
  std::uintmax_t bytes = std::filesystem::file_size(path, failed);
  if (!failed && bytes == 0) return name + " is empty: there was nothing to load";
  FileFormat format = FormatForFile(path, ExtensionOf(NameOf(path)));
  return "Nothing to show in " + name + ": no " + FormatName(format) + " art in it";
}

// The project codes travel in the same int as errno values, so they are compared before the
// system's wording is asked for.
const char* ReadFailureText(int error) {
  if (error == kProjectNewer) return "was written by a newer cellsmith";
  if (error == kProjectForeign) return "not a cellsmith project";
  return error == EBADMSG ? "damaged, or not of its format" : platform::FileErrorText(error);
}

}  // namespace cellsmith
