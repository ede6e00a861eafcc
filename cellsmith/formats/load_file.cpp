#include "cellsmith/formats/load_file.h"

#include <cerrno>
#include <cstring>

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/editor_state.h"
#include "cellsmith/core/undo_history.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/formats/artwork_extent.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/file_names.h"
#include "platform/files/dir_search.h"
#include "platform/files/dos_errors.h"

namespace cellsmith {
namespace {

void TakeInHand(const std::string& folder, const std::string& name, std::string& fileName) {
  fileName = BaseOf(name);
  editor.filePath = folder + name;
}

}  // namespace

// A failed load keeps what was there, the metadata too: a blank canvas
// under the old name would invite saving nothing over the file.
int LoadFile(const std::string& folder, const std::string& name, std::string& fileName) {
  static Canvas before;
  std::memcpy(&before, &canvas, sizeof canvas);
  SauceRecord sauceBefore = editor.sauce;
  bool hadSauce = editor.hasSauce;
  EditPlace place = CurrentPlace();
  ClearLines(0, kCanvasLines - 1);
  int error = LoadArtwork(FormatForExtension(ExtensionOf(name)), folder + name);
  if (error != 0) {
    std::memcpy(&canvas, &before, sizeof canvas);
    editor.sauce = sauceBefore;
    editor.hasSauce = hadSauce;
    return error;
  }
  NormalizeCells();
  TakeInHand(folder, name, fileName);
  // A load is one undo step, whoever asked for it.
  RecordChange(place);
  return 0;
}

void OpenStartFile(const std::string& path, std::string& fileName, std::string& loadPath) {
  std::string folder = FolderOf(path);
  std::string name = NameOf(path);
  loadPath = folder.empty() ? "./" : folder;
  // A path ending in "/" names a folder, which is no art file.
  int error = name.empty() ? EISDIR : LoadFile(loadPath, name, fileName);
  if (error == ENOENT && platform::IsFolder(loadPath)) {
    TakeInHand(loadPath, name, fileName);
    return;
  }
  // Without its folder the file cannot be saved either: "Path not found".
  if (error == ENOENT) error = ENOTDIR;
  if (error != 0) ShowErrorBox(platform::FileErrorText(error));
}

}  // namespace cellsmith
