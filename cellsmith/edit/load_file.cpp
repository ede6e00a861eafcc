#include "cellsmith/edit/load_file.h"

#include "cellsmith/art/layer_ops.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/undo_steps.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/project_file.h"
#include "cellsmith/formats/project_steps.h"

namespace cellsmith {
namespace {

// A project comes back with its history (undo reaches into the sessions
// before) and keeps every step from now on; it is not one more step.
int LoadProjectFile(Document& document, const std::string& folder, const std::string& name,
                    std::string& notice) {
  std::string path = folder + name;
  ProjectHistory history;
  if (int error = LoadProject(document, path, &history)) return error;
  TakeFileName(document, folder, name);
  for (KeptStep& step : history.steps) {
    if (!step.facts) continue;
    step.facts->fileName = document.fileName;
    step.facts->filePath = document.filePath;
  }
  RestoreHistory(document, history.steps, history.done);
  if (int error = KeepStepsIn(document, path)) {
    notice = "its steps are not kept: " + ArtworkErrorText(error);
  }
  return 0;
}

}  // namespace

int LoadFile(Document& document, const EditSession& session, const std::string& folder,
             const std::string& name) {
  std::string notice;
  return LoadFile(document, session, folder, name, notice);
}

int LoadFile(Document& document, const EditSession& session, const std::string& folder,
             const std::string& name, std::string& notice, int columns,
             const PlayWatcher* watcher) {
  if (FormatForFile(folder + name, ExtensionOf(name)) == FileFormat::Project) {
    return LoadProjectFile(document, folder, name, notice);
  }
  EditPlace place = CurrentPlace(session);
  if (int error = ReadArtFile(document, folder, name, notice, columns, watcher)) return error;
  // Another file in hand is no longer the project's.
  StopKeepingSteps(document);
  // A flat file replaces every layer and frame; undo brings them back.
  DropLayers(document);
  RecordChange(document, session, place);
  MarkSaved(document);
  return 0;
}

}  // namespace cellsmith
