#include "platform/terminal/term_pan.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::term {
namespace {

// One frame after another of a screen of `screenRows` on a terminal of
// `rows`, from the pan as it was.
struct Step {
  const char* name;
  int cursorRow;   // -1 hidden
  int pointerRow;  // -1 hidden
  int top;         // the screen row the terminal's first shows after it
  int firstChanged = -1;
  int lastChanged = -1;
};

void PanThrough(int rows, const std::vector<Step>& steps, int screenRows = 25) {
  PanState state;
  for (const Step& s : steps) {
    PanFrame frame;
    frame.screenRows = screenRows;
    frame.shownRows = rows;
    frame.cursorShown = s.cursorRow >= 0;
    frame.cursorRow = s.cursorRow;
    frame.pointerShown = s.pointerRow >= 0;
    frame.pointerRow = s.pointerRow;
    frame.firstChanged = s.firstChanged;
    frame.lastChanged = s.lastChanged;
    EXPECT_EQ(Pan(frame, state), s.top) << rows << " rows: " << s.name;
  }
}

// One row short: rows 1-24, with the status line, or 0-23 while the cursor
// or the pointer is up there.
TEST(TermPan, TwentyFourRows) {
  PanThrough(24, {
                     {"cursor in the canvas", 5, -1, 1},
                     {"cursor on row 0", 0, -1, 0},
                     {"cursor back down", 3, -1, 1},
                     {"pointer on the first row shown", 3, 1, 0},
                     {"pointer on the last row shown", 3, 23, 1},
                 });
}

// Two rows short (tmux's status bar in a 24-row window): the status line
// shows while the cursor is below row 2.
TEST(TermPan, TwentyThreeRows) {
  PanThrough(23, {
                     {"cursor at the top", 0, -1, 0},
                     {"cursor on row 1", 1, -1, 0},
                     {"cursor on row 2: the status line shows", 2, -1, 2},
                     {"cursor on the status line's row", 22, -1, 2},
                     {"pointer pushed to the top, one row a move", 10, 2, 1},
                     {"and again", 10, 1, 0},
                     {"pointer staying there moves nothing", 10, 1, 0},
                 });
}

// Ten rows: the view follows the cursor only as far as it must, and comes
// to rest on the status line once the cursor is down there.
TEST(TermPan, TenRows) {
  PanThrough(10, {
                     {"start in the canvas", 0, -1, 0},
                     {"down within the view", 9, -1, 0},
                     {"one past it", 10, -1, 1},
                     {"back up within it", 4, -1, 1},
                     {"above it", 0, -1, 0},
                     {"into the last ten rows", 15, -1, 15},
                     {"up to row 14", 14, -1, 14},
                     {"pointer at the bottom edge", 14, 23, 15},
                     {"dialog drawn, cursor hidden", -1, -1, 2, 2, 8},
                     {"dialog larger than the view: its top", -1, -1, 1, 1, 20},
                     {"no change, cursor hidden: stays", -1, -1, 1},
                 });
}

// A text mode of 40 rows on a terminal of 30: the same rules over ten rows
// of travel. A cursor on row 10 or below can be seen with the view on the
// last 30 rows (10-39), where it rests.
TEST(TermPan, FortyRowModeOnThirtyRows) {
  PanThrough(30,
             {
                 {"cursor at the top", 0, -1, 0},
                 {"cursor on row 9, in view", 9, -1, 0},
                 {"cursor on row 10: the view rests on the last rows", 10, -1, 10},
                 {"cursor on row 9, above them", 9, -1, 9},
                 {"cursor on the last row", 39, -1, 10},
                 {"pointer on the first row shown", 39, 10, 9},
                 {"dialog over rows 0-5, cursor hidden", -1, -1, 0, 0, 5},
             },
             40);
  PanState state;  // the wheel goes over the same ten rows
  EXPECT_EQ(PanByWheel(2, 30, state, 40), 0);
  EXPECT_EQ(state.top, 6);
  EXPECT_EQ(PanByWheel(3, 30, state, 40), 1);
  EXPECT_EQ(state.top, 10);
}

// The wheel moves the view three rows a notch before the program gets the
// rest of the notches.
TEST(TermPan, WheelPansFirst) {
  PanState state;
  state.top = 15;
  EXPECT_EQ(PanByWheel(-2, 10, state), 0);
  EXPECT_EQ(state.top, 9);
  EXPECT_EQ(PanByWheel(-4, 10, state), -1);
  EXPECT_EQ(state.top, 0);
  EXPECT_EQ(PanByWheel(-1, 10, state), -1);
  EXPECT_EQ(PanByWheel(6, 10, state), 1);
  EXPECT_EQ(state.top, 15);
  EXPECT_EQ(PanByWheel(2, 25, state), 2);
}

// A 40-row text mode on a 30-row terminal pans the same way over its 40
// rows: the view rests on rows 10-39.
TEST(TermPan, ThirtyRowsOfAFortyRowMode) {
  PanThrough(30,
             {
                 {"cursor at the top", 0, -1, 0},
                 {"cursor on row 29: the last rows show", 29, -1, 10},
                 {"back up to row 12, within the view", 12, -1, 10},
                 {"up to row 5", 5, -1, 5},
                 {"pointer on the last row shown", 5, 34, 6},
                 {"dialog on rows 30-38, cursor hidden", -1, -1, 9, 30, 38},
             },
             40);
  PanState state;
  state.top = 9;
  EXPECT_EQ(PanByWheel(2, 30, state, 40), 1);
  EXPECT_EQ(state.top, 10);
  EXPECT_EQ(PanByWheel(-5, 30, state, 40), -1);  // 7, 4, 1, 0 and one left
  EXPECT_EQ(state.top, 0);
}

}  // namespace
}  // namespace platform::term
