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

// Dialogs are laid out for 25 rows. On a shorter display (down to 10 rows)
// the screen grows to 25 rows while one is open, what it showed kept on its
// rows and the new ones blank, and the backend pans over it to the text
// cursor or what the dialog drew; the canvas's next pass takes the
// display's size again. Nothing happens on 25 rows or more.
void TakeDialogScreen();

// How many of a dialog's 25 rows the display shows at once: 25 on a
// display of 25 rows or more, else its rows (at least 10), the backend
// panning over the rest.
int DialogRowsShown();

}  // namespace cellsmith
