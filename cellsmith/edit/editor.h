#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Where the person left a document they are not editing now.
struct DocumentPlace {
  CursorPos cursor{0, 0};
  int16_t topLine = 0;
  int16_t cursorRow = 0;
  int16_t leftColumn = 0;
};

// One running editor: the documents open and the person editing them.
struct Workspace {
  std::vector<std::unique_ptr<Document>> documents;  // never empty
  std::vector<DocumentPlace> places;                 // one for each document
  size_t current = 0;                                // the document in hand
  EditSession session;
};

inline Document& DocumentInHand(Workspace& workspace) {
  return *workspace.documents[workspace.current];
}

// The workspace the editor works in, created with one blank document; the
// termination hook and the tests reach the art through it.
Workspace& EditorWorkspace();

}  // namespace cellsmith
