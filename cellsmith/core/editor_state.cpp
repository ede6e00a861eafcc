/*
 * Storage for the shared canvas and editor state, zeroed before any code runs.
 */
#include "cellsmith/core/editor_state.h"

namespace cellsmith {

Canvas canvas;
EditorState editor;

}  // namespace cellsmith
