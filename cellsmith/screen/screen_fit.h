#pragma once

#include "cellsmith/edit/editor.h"

namespace cellsmith {

// Takes a text mode as large as the display (at least 80 x 25), so that a
// wider or taller terminal or window shows more of the art. Asked only at
// the canvas: dialogs are drawn for the screen they opened on. When the
// mode changes, the viewport keeps the cursor's line and column in view and
// everything on the screen is drawn anew; returns whether it changed.
bool FitScreenToDisplay(Workspace& workspace);

// The text mode as large as the display, with nothing drawn: for start-up,
// before the first screen. True when the mode changed.
bool TakeDisplaySize();

}  // namespace cellsmith
