#include "cellsmith/formats/load_file.h"

#include <cerrno>
#include <cstring>

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/status_line.h"
#include "cellsmith/core/undo_history.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/formats/artwork_extent.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/file_names.h"
#include "platform/files/dir_search.h"
#include "platform/files/dos_errors.h"

namespace cellsmith {
namespace {

void TakeInHand(Document& document, const std::string& folder, const std::string& name) {
  document.fileName = BaseOf(name);
  document.filePath = folder + name;
}

}  // namespace

// A failed load keeps what was there, the metadata too: a blank canvas
// under the old name would invite saving nothing over the file.
int LoadFile(Document& document, const EditSession& session, const std::string& folder,
             const std::string& name) {
  std::string notice;
  return LoadFile(document, session, folder, name, notice);
}

int LoadFile(Document& document, const EditSession& session, const std::string& folder,
             const std::string& name, std::string& notice, int columns) {
  Canvas before = document.canvas;
  SauceRecord sauceBefore = document.sauce;
  bool hadSauce = document.hasSauce;
  std::vector<uint8_t> fontBefore = document.font;
  int16_t fontHeightBefore = document.fontHeight;
  std::vector<uint8_t> paletteBefore = document.palette;
  EditPlace place = CurrentPlace(session);
  document.canvas = BlankCanvas(columns);
  std::string path = folder + name;
  int error = LoadArtwork(document, FormatForFile(path, ExtensionOf(name)), path, notice);
  // The ANSI reader plays the file over the whole screen.
  DrawStatusFrame(session.statusLine, StatusDigitsFor(document.canvas));
  if (error != 0) {
    document.canvas = std::move(before);
    document.sauce = sauceBefore;
    document.hasSauce = hadSauce;
    document.font = std::move(fontBefore);
    document.fontHeight = fontHeightBefore;
    document.palette = std::move(paletteBefore);
    return error;
  }
  NormalizeCells(document.canvas);
  TakeInHand(document, folder, name);
  // A load is one undo step, whoever asked for it.
  RecordChange(document, session, place);
  MarkSaved(document);
  return 0;
}

void OpenStartFile(Document& document, EditSession& session, const std::string& path) {
  std::string& loadPath = session.loadPath;
  std::string folder = FolderOf(path);
  std::string name = NameOf(path);
  loadPath = folder.empty() ? "./" : folder;
  // A path ending in "/" names a folder, which is no art file.
  std::string notice;
  int error = name.empty() ? EISDIR : LoadFile(document, session, loadPath, name, notice);
  if (error == ENOENT && platform::IsFolder(loadPath)) {
    TakeInHand(document, loadPath, name);
    return;
  }
  // Without its folder the file cannot be saved either: "Path not found".
  if (error == ENOENT) error = ENOTDIR;
  if (error != 0) ShowErrorBox(document, session, platform::FileErrorText(error));
  if (error == 0 && !notice.empty()) ShowErrorBox(document, session, notice);
}

}  // namespace cellsmith
