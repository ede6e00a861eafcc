/*
 * Defines the editor's globals and a RunEditor that returns 0 at once.
 */
#include "cellsmith/core/editor.h"
#include "cellsmith/core/editor_state.h"

namespace cellsmith {

Canvas canvas;
EditorState editor;

int RunEditor() { return 0; }

}  // namespace cellsmith
