/*
 * Chooses which screen row comes first on a terminal that shows fewer rows. Pan follows a cursor
 * or pointer only when its row differs from the one kept in PanState. PanByWheel changes just the
 * top, so a cursor that stays put does not pull the view back.
 */
#include "platform/terminal/term_pan.h"

#include <algorithm>

namespace platform::term {
namespace {

constexpr int kRowsPerNotch = 3;

// The least move of `top` that shows rows first to last (their start when
// they do not all fit).
int Showing(int top, int first, int last, int shown) {
  if (last - first + 1 > shown) return first;
  if (first < top) return first;
  if (last > top + shown - 1) return last - shown + 1;
  return top;
}

}  // namespace

int Pan(const PanFrame& frame, PanState& state) {
  int shown = std::clamp(frame.shownRows, 1, frame.screenRows);
  int bottom = frame.screenRows - shown;  // the top that shows the last row
  int top = std::clamp(state.top, 0, bottom);
  int cursor = frame.cursorShown ? frame.cursorRow : -1;
  int pointer = frame.pointerShown ? frame.pointerRow : -1;
  if (cursor >= 0 && cursor != state.cursorRow) {
    // With 25 rows and 10 shown, bottom is 15: a cursor that moves to row 15 or below gives top
    // 15, even if it was in view already.
    top = cursor >= bottom ? bottom : Showing(top, cursor, cursor, shown);
  } else if (cursor < 0 && frame.firstChanged >= 0) {
    top = Showing(top, frame.firstChanged, frame.lastChanged, shown);
  }
  if (pointer >= 0 && pointer != state.pointerRow) {
    if (pointer <= top) top = std::max(0, pointer - 1);
    if (pointer >= top + shown - 1) top = std::min(bottom, pointer - shown + 2);
  }
  state.top = std::clamp(top, 0, bottom);
  state.cursorRow = cursor;
  state.pointerRow = pointer;
  return state.top;
}

int PanByWheel(int notches, int shownRows, PanState& state, int screenRows) {
  int bottom = screenRows - std::clamp(shownRows, 1, screenRows);
  // A notch is spent even when fewer than three rows are left: from top 2, -2 notches reach 0 and
  // return -1.
  while (notches < 0 && state.top > 0) {
    state.top = std::max(0, state.top - kRowsPerNotch);
    ++notches;
  }
  while (notches > 0 && state.top < bottom) {
    state.top = std::min(bottom, state.top + kRowsPerNotch);
    --notches;
  }
  return notches;
}

}  // namespace platform::term
