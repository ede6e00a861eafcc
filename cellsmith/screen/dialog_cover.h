#pragma once
#include <vector>

#include "cellsmith/screen/console.h"

namespace cellsmith {

// A dialog waits for its keys while the main loop goes on beneath it (the
// joint's changes, the display's size): what the loop paints then must
// leave every open dialog as the dialog drew it. A dialog's frame says
// where it stands; the main loop says when the last one has closed.
void CoverWithDialog(int x, int y, int w, int h);  // 1-based, as the frame is given
void UncoverDialogs();
bool DialogsOpen();

// What the dialogs show, and the console and text cursor they left, taken
// before the loop paints beneath them and given back after.
struct DialogCells {
  std::vector<int> places;  // row * 65536 + column, 0-based
  std::vector<unsigned char> cells;
  ConsoleState console;
};
DialogCells KeepDialogCells();
void PutBackDialogCells(const DialogCells& kept);

}  // namespace cellsmith
