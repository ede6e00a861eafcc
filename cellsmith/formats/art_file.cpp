#include "cellsmith/formats/art_file.h"

#include <cerrno>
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
  document.canvas = BlankCanvas(columns);
  std::string path = folder + name;
  FileFormat format = FormatForFile(path, ExtensionOf(name));
  int error = LoadArtwork(document, format, path, notice, watcher);
  if (error != 0) {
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

void TakeFileName(Document& document, const std::string& folder, const std::string& name) {
  document.fileName = DialogName(BaseOf(name));
  document.filePath = folder + name;
}

const char* ReadFailureText(int error) {
  if (error == kProjectNewer) return "was written by a newer cellsmith";
  if (error == kProjectForeign) return "not a cellsmith project";
  return error == EBADMSG ? "damaged, or not of its format" : platform::FileErrorText(error);
}

}  // namespace cellsmith
