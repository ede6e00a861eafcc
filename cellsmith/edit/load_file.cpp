#include "cellsmith/edit/load_file.h"

#include "cellsmith/art/layer_ops.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/undo_steps.h"

namespace cellsmith {

int LoadFile(Document& document, const EditSession& session, const std::string& folder,
             const std::string& name) {
  std::string notice;
  return LoadFile(document, session, folder, name, notice);
}

int LoadFile(Document& document, const EditSession& session, const std::string& folder,
             const std::string& name, std::string& notice, int columns,
             const PlayWatcher* watcher) {
  EditPlace place = CurrentPlace(session);
  if (int error = ReadArtFile(document, folder, name, notice, columns, watcher)) return error;
  // A flat file replaces every layer and frame; undo brings them back.
  DropLayers(document);
  RecordChange(document, session, place);
  MarkSaved(document);
  return 0;
}

}  // namespace cellsmith
