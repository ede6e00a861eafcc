/*
 * Checks that events of an SDL window come out of the platform's keyboard calls as PC key strings.
 * The fixture enters VGA mode on the SDL display before each test and goes back to text mode after
 * it. The key tests queue events first, then read them back in order.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text/backend.h"
#include "platform/text/keyboard.h"
#include "platform/vga/vga13.h"
#include "platform/vga/vga13_sdl.h"
#include "tests/sdl_events.h"

namespace {

// SDL's offscreen driver: a window without a display, fed with events as
// the window system would send them.
class SdlWindow : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::ResetPlatformState();
    platform::ResetVgaState();
    platform::SetVgaDisplay(&platform::SdlDisplay());
    platform::SetVideoMode(platform::kVgaMode);
    // A skip here leaves out the test body, but TearDown still runs.
    if (platform::VideoMode() != platform::kVgaMode) GTEST_SKIP() << "no SDL video driver";
  }
  void TearDown() override {
    // Leave VGA mode while the SDL display is still the one set.
    platform::SetVideoMode(platform::kTextMode);
    platform::SetVgaDisplay(nullptr);
  }
  static void KeyDown(SDL_Keycode sym, Uint16 mod = 0) { artkit_test::PushKeyDown(sym, mod); }
  static void Text(const char* text) { artkit_test::PushText(text); }
};

TEST_F(SdlWindow, KeysOfTheWindowArriveAsPcKeys) {
  platform::PresentVga();
  KeyDown(SDLK_ESCAPE);
  Text("5");
  KeyDown(SDLK_RETURN);
  KeyDown(SDLK_F1);
  KeyDown(SDLK_c, KMOD_LCTRL);
  KeyDown(SDLK_LSHIFT);  // a modifier alone is no key
  Text("\xC3\xA9");      // a letter outside ASCII: its CP437 character
  EXPECT_EQ(platform::PollKey(), "\x1b");
  EXPECT_EQ(platform::PollKey(), "5");
  EXPECT_EQ(platform::PollKey(), "\r");
  EXPECT_EQ(platform::PollKey(), platform::ExtendedKey(platform::ScanCode::F1));
  EXPECT_EQ(platform::PollKey(), "\x03");
  EXPECT_EQ(platform::PollKey(), "\x82");
  // Nothing is left over, so the lone Shift produced no entry of its own.
  EXPECT_EQ(platform::PollKey(), "");
}

TEST_F(SdlWindow, ClosingTheWindowReadsAsEscFromThenOn) {
  artkit_test::PushQuit();
  EXPECT_EQ(platform::PollKey(), "\x1b");
  // One quit event answers all three reads, so even the waiting call returns.
  EXPECT_EQ(platform::WaitForKey(), "\x1b");
  EXPECT_EQ(platform::PollKey(), "\x1b");
}

TEST_F(SdlWindow, BackToTextModeGivesTheBackendBack) {
  // Kept only to compare addresses, not used after the mode change.
  platform::Backend* window = &platform::CurrentBackend();
  platform::SetVideoMode(platform::kTextMode);
  EXPECT_NE(&platform::CurrentBackend(), window);
}

}  // namespace
