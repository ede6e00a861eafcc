#include <memory>

#include "cellsmith/edit/editor.h"

namespace cellsmith {

// The editor this process runs. Only start-up, the loop and the termination
// hook reach it; everything below them is given the document and the session.
Workspace& EditorWorkspace() {
  static Workspace workspace = [] {
    Workspace w;
    w.documents.push_back(std::make_unique<Document>());
    w.places.resize(1);
    return w;
  }();
  return workspace;
}

}  // namespace cellsmith
