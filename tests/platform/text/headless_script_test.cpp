/*
 * Plays scripted keys through PollKey and WaitForKey and checks pauses against a simulated clock.
 * Both calls draw on one script, so their order here must match the script's.
 */
#include <gtest/gtest.h>

#include "platform/text/headless_backend.h"
#include "platform/text/keyboard.h"
#include "platform/text/timer.h"

namespace platform {
namespace {

using headless::Script;
using headless::Session;

TEST(HeadlessBackend, DeliversKeysInOrderThenEndsTheRun) {
  // Idle(2) accounts for the two empty polls between F1 and Enter.
  Session session(Script{}.Keys("a").Ext(ScanCode::F1).Idle(2).Keys("\r"));
  EXPECT_EQ(PollKey(), "a");
  EXPECT_EQ(PollKey(), ExtendedKey(ScanCode::F1));
  EXPECT_EQ(PollKey(), "");
  EXPECT_EQ(PollKey(), "");
  EXPECT_EQ(WaitForKey(), "\r");
  EXPECT_THROW(PollKey(), headless::ScriptExhausted);
}

TEST(HeadlessBackend, PausesAreSimulatedNotSlept) {
  Session session(Script{});
  int64_t before = NowMicros();
  PauseMs(125);
  // Exact equality is possible because only the pause moves the clock: 125 ms are 125000
  // microseconds.
  EXPECT_EQ(NowMicros() - before, 125000);
  EXPECT_EQ(session.backend().sleptMs, 125);
}

}  // namespace
}  // namespace platform
