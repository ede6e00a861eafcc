#include "cellsmith/app/start_file.h"

#include <cerrno>

#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/screen/load_screen.h"
#include "platform/files/dir_search.h"

namespace cellsmith {

void OpenStartFile(Document& document, EditSession& session, const std::string& path) {
  std::string& loadPath = session.loadPath;
  std::string folder = FolderOf(path);
  std::string name = NameOf(path);
  loadPath = folder.empty() ? "./" : folder;
  // A path ending in "/" names a folder, which is no art file.
  std::string notice;
  int error = name.empty() ? EISDIR : LoadFileOnScreen(document, session, loadPath, name, notice);
  if (error == ENOENT && platform::IsFolder(loadPath)) {
    TakeFileName(document, loadPath, name);
    return;
  }
  // Without its folder the file cannot be saved either: "Path not found".
  if (error == ENOENT) error = ENOTDIR;
  if (error != 0) ShowErrorBox(document, session, ReadFailureText(error));
  if (error == 0 && !notice.empty()) ShowErrorBox(document, session, notice);
  if (error == 0) session.statusMessage = NothingReadText(document);
}

}  // namespace cellsmith
