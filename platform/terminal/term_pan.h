#pragma once

#include "platform/text/text_screen.h"

namespace platform::term {

// Which of the screen's rows a terminal with fewer shows: `top` is the
// screen row on the terminal's first. The pan moves only as far as it must,
// and rests at the bottom, where the editor's status line is, whenever the
// cursor allows.
struct PanState {
  int top = 0;
  int cursorRow = -1;   // the cursor's row when last panned; -1 hidden
  int pointerRow = -1;  // the pointer's; -1 hidden
};

// What one frame asks of the pan.
struct PanFrame {
  int screenRows = kScreenRows;  // the frame's rows
  int shownRows = kScreenRows;   // terminal rows that show the screen, 1-screenRows
  bool cursorShown = false;
  int cursorRow = 0;
  bool pointerShown = false;
  int pointerRow = 0;
  // The rows whose cells differ from the frame before; -1 for none. While
  // the cursor is hidden (a dialog, a menu) they are what must be seen.
  int firstChanged = -1;
  int lastChanged = -1;
};

// Pans for the frame: a cursor that moved is brought into view; with the
// cursor hidden, the rows that changed; a pointer that moved onto the first
// or last row shown pushes the view one row further, so that it reaches
// every row. Returns the new top.
int Pan(const PanFrame& frame, PanState& state);

// Wheel notches (negative up) pan the view first, three rows a notch, until
// it shows the first or the last row of a screen of `screenRows`; returns
// the notches left for the program.
int PanByWheel(int notches, int shownRows, PanState& state, int screenRows = kScreenRows);

}  // namespace platform::term
