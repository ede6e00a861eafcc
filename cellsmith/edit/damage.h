#pragma once

namespace cellsmith {

// What a pass changed on the screen's account, for the paint step at its
// end: commands and edits mark it and never paint. Lines are canvas lines;
// several marks make one range, the smallest that holds them all.
struct Damage {
  int firstLine = 0;  // firstLine > lastLine: no line marked
  int lastLine = -1;
  int firstColumn = 0;  // the changed cells of those lines lie in these columns
  int lastColumn = -1;
  bool viewMoved = false;    // every row in view is drawn again
  bool statusFrame = false;  // the status frame, or the rows under it without one
  bool refresh = false;      // the block, the shape preview, the status line and the cursor
};

void MarkSpan(Damage& damage, int firstLine, int lastLine, int firstColumn, int lastColumn);
void MarkLines(Damage& damage, int firstLine, int lastLine);
void MarkViewMoved(Damage& damage);
void MarkStatusFrame(Damage& damage);
void MarkRefresh(Damage& damage);
// The whole screen: every row in view, the status frame and the refresh.
void MarkWholeScreen(Damage& damage);
bool LinesMarked(const Damage& damage);

}  // namespace cellsmith
