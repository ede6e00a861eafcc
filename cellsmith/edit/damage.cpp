#include "cellsmith/edit/damage.h"

#include <algorithm>
#include <climits>

namespace cellsmith {

void MarkSpan(Damage& damage, int firstLine, int lastLine, int firstColumn, int lastColumn) {
  if (firstLine > lastLine || firstColumn > lastColumn) return;
  if (!LinesMarked(damage)) {
    damage.firstLine = firstLine;
    damage.lastLine = lastLine;
    damage.firstColumn = firstColumn;
    damage.lastColumn = lastColumn;
    return;
  }
  damage.firstLine = std::min(damage.firstLine, firstLine);
  damage.lastLine = std::max(damage.lastLine, lastLine);
  damage.firstColumn = std::min(damage.firstColumn, firstColumn);
  damage.lastColumn = std::max(damage.lastColumn, lastColumn);
}

// Columns past the canvas's are cut off where the lines are drawn.
void MarkLines(Damage& damage, int firstLine, int lastLine) {
  MarkSpan(damage, firstLine, lastLine, 0, INT_MAX);
}

void MarkViewMoved(Damage& damage) { damage.viewMoved = true; }

// A frame drawn again is an empty one: its fields go in too.
void MarkStatusFrame(Damage& damage) {
  damage.statusFrame = true;
  damage.refresh = true;
}

void MarkRefresh(Damage& damage) { damage.refresh = true; }

bool LinesMarked(const Damage& damage) { return damage.firstLine <= damage.lastLine; }

void MarkWholeScreen(Damage& damage) {
  MarkViewMoved(damage);
  MarkStatusFrame(damage);
  MarkRefresh(damage);
}

}  // namespace cellsmith
