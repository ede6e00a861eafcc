/*
 * Sends device reports to the mouse driver and reads back position, buttons, wheel and pointer.
 * Reports count in character cells, column first, while MouseGetState and MouseSetPosition use
 * units of 8 to a cell. Button presses and wheel notches are held until they are read, so the
 * order of reports and reads matters. Each test opens its own Session before it touches the
 * driver.
 */
#include <gtest/gtest.h>

#include "platform/text/backend.h"
#include "platform/text/headless_backend.h"
#include "platform/text/mouse.h"

namespace platform {
namespace {

using headless::Script;
using headless::Session;

TEST(MouseDriver, StartsHiddenInTheMiddleAndShowNestsWithHide) {
  Session session(Script{});
  int x, y, buttons;
  MouseGetState(x, y, buttons);
  // The middle of 640 by 200 units, which is 80 columns by 25 rows of 8 units each.
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(buttons, 0);
  EXPECT_FALSE(MousePointerShown());
  MouseShow();
  EXPECT_TRUE(MousePointerShown());
  MouseShow();  // never above 0: one hide hides again
  MouseHide();
  EXPECT_FALSE(MousePointerShown());
  // This second hide must be matched by two shows: the first leaves the pointer hidden, the next
  // brings it back.
  MouseHide();
  MouseShow();
  EXPECT_FALSE(MousePointerShown());
  MouseShow();
  EXPECT_TRUE(MousePointerShown());
}

TEST(MouseDriver, PointerIsDrawnOnlyOnceTheDeviceHasReported) {
  Session session(Script{});
  MouseShow();
  EXPECT_TRUE(MousePointerShown());
  EXPECT_FALSE(CurrentFrame().pointerShown) << "no pointer before any report";
  // Column 3, row 4; the frame names them the other way round, row first.
  MouseReport(3, 4, false);
  Frame frame = CurrentFrame();
  EXPECT_TRUE(frame.pointerShown);
  EXPECT_EQ(frame.pointerRow, 4);
  EXPECT_EQ(frame.pointerColumn, 3);
}

// The right button is bit 1 and, like the left, a quick click is seen once;
// a report to the half cell puts the lower half in units 4-7 of the cell.
TEST(MouseDriver, RightButtonAndHalfCellReports) {
  Session session(Script{});
  int x, y, buttons;
  // Column 6 gives x = 6 * 8 = 48, and the lower half of row 3 gives y = 3 * 8 + 4 = 28.
  MouseReportButtons(6, 3, 1, false, true);
  MouseReportButtons(6, 3, 1, false, false);
  MouseGetState(x, y, buttons);
  EXPECT_EQ(buttons, 2) << "the released click still counts once";
  EXPECT_EQ(x, 48);
  EXPECT_EQ(y, 28);
  EXPECT_TRUE(MouseHalfKnown());
  MouseGetState(x, y, buttons);
  EXPECT_EQ(buttons, 0);
  // Both buttons held give 1 + 2 = 3, and the upper half brings y back to 3 * 8 = 24.
  MouseReportButtons(6, 3, 0, true, true);
  MouseGetState(x, y, buttons);
  EXPECT_EQ(buttons, 3);
  EXPECT_EQ(y, 24);
  MouseReport(6, 3, false);
  EXPECT_FALSE(MouseHalfKnown()) << "a report in cells";
}

TEST(MouseDriver, WheelNotchesAddUpUntilRead) {
  Session session(Script{});
  MouseWheel(1);
  MouseWheel(1);
  MouseWheel(-3);
  // 1 + 1 - 3 = -1; reading also resets the sum, so the next read gives 0.
  EXPECT_EQ(MouseTakeWheel(), -1);
  EXPECT_EQ(MouseTakeWheel(), 0);
}

TEST(MouseDriver, VerticalLimitsClampReportsAndSetPosition) {
  Session session(Script{});
  // The limit is in units: 168 is the top of row 21. A report of row 24 (192 units) and a set
  // position of 199 both end up there, while x is left alone.
  MouseSetVerticalLimits(0, 21 * 8);
  MouseReport(10, 24, false);
  EXPECT_EQ(MouseRow(), 21);
  MouseSetPosition(5 * 8, 199);
  int x, y, buttons;
  MouseGetState(x, y, buttons);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 168);
}

TEST(MouseDriver, QuickClickWithinOnePollIsSeenOnce) {
  Session session(Script{});
  // Press and release both arrive before the first read, which must still see the click.
  MouseReport(3, 4, true);
  MouseReport(3, 4, false);
  int x, y, buttons;
  MouseGetState(x, y, buttons);
  EXPECT_EQ(buttons, 1);
  MouseGetState(x, y, buttons);
  EXPECT_EQ(buttons, 0);
}

}  // namespace
}  // namespace platform
