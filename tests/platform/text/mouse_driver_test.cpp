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
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(buttons, 0);
  EXPECT_FALSE(MousePointerShown());
  MouseShow();
  EXPECT_TRUE(MousePointerShown());
  MouseShow();  // never above 0: one hide hides again
  MouseHide();
  EXPECT_FALSE(MousePointerShown());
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
  MouseReport(3, 4, false);
  Frame frame = CurrentFrame();
  EXPECT_TRUE(frame.pointerShown);
  EXPECT_EQ(frame.pointerRow, 4);
  EXPECT_EQ(frame.pointerColumn, 3);
}

TEST(MouseDriver, WheelNotchesAddUpUntilRead) {
  Session session(Script{});
  MouseWheel(1);
  MouseWheel(1);
  MouseWheel(-3);
  EXPECT_EQ(MouseTakeWheel(), -1);
  EXPECT_EQ(MouseTakeWheel(), 0);
}

TEST(MouseDriver, VerticalLimitsClampReportsAndSetPosition) {
  Session session(Script{});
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
