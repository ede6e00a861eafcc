#pragma once
#include <string>

#include "cellsmith/art/canvas_resize.h"
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// The canvas size dialog (Alt+E): the width (1-1,000) and height
// (1-10,000) in two fields that start at the canvas's own. Enter in both
// gives the size; a value that is no number of its range is said in the box
// and asked again, from the width. Esc gives false and the size as it was.
// Repaints the viewport.
bool CanvasSizeDialog(const Document& document, const EditSession& session, CanvasSize& size);

// The number text is when it is all digits and between low and high; else
// -1. Both the dialog and --size read sizes with it.
int SizeValue(const std::string& text, int low, int high);

}  // namespace cellsmith
