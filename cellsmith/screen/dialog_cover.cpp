/*
 * Remembers which rectangles of the text screen open dialogs occupy, and saves and restores the
 * cells in them. The covers gather in one shared list that is emptied as a whole, never one by
 * one. A caller keeps the cells, lets the loop paint, then puts them back.
 */
#include "cellsmith/screen/dialog_cover.h"

#include <algorithm>

#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

struct Cover {
  int x, y, w, h;
  bool operator==(const Cover&) const = default;
};

std::vector<Cover> gCovers;

}  // namespace

void CoverWithDialog(int x, int y, int w, int h) {
  Cover cover{x, y, w, h};
  // A dialog that draws its frame again (a page turned) is one cover.
  if (std::find(gCovers.begin(), gCovers.end(), cover) == gCovers.end()) gCovers.push_back(cover);
}

void UncoverDialogs() { gCovers.clear(); }

bool DialogsOpen() { return !gCovers.empty(); }

DialogCells KeepDialogCells() {
  DialogCells kept;
  kept.console = KeepConsole();
  int rows = platform::ScreenRows();
  int columns = platform::ScreenColumns();
  const uint8_t* memory = platform::ScreenMemory();
  for (const Cover& c : gCovers) {
    // Covers are 1-based and screen rows 0-based: y 5 with h 3 gives rows 4 to 6. Parts off the
    // screen are skipped.
    for (int row = std::max(c.y - 1, 0); row < std::min(c.y - 1 + c.h, rows); ++row) {
      for (int column = std::max(c.x - 1, 0); column < std::min(c.x - 1 + c.w, columns); ++column) {
        const uint8_t* cell = memory + row * platform::ScreenRowBytes() + column * 2;
        // Row 2, column 5 becomes 131077, which the put-back splits again by division and
        // remainder; cells holds two bytes for each place, in the same order.
        kept.places.push_back(row * 65536 + column);
        kept.cells.push_back(cell[0]);
        kept.cells.push_back(cell[1]);
      }
    }
  }
  return kept;
}

void PutBackDialogCells(const DialogCells& kept) {
  // The display may have grown or shrunk beneath the dialogs: what still
  // fits is theirs again.
  int rows = platform::ScreenRows();
  int columns = platform::ScreenColumns();
  uint8_t* memory = platform::ScreenMemory();
  for (size_t i = 0; i < kept.places.size(); ++i) {
    int row = kept.places[i] / 65536;
    int column = kept.places[i] % 65536;
    if (row >= rows || column >= columns) continue;
    uint8_t* cell = memory + row * platform::ScreenRowBytes() + column * 2;
    cell[0] = kept.cells[i * 2];
    cell[1] = kept.cells[i * 2 + 1];
  }
  PutBackConsole(kept.console);
}

}  // namespace cellsmith
