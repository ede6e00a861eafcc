#include <gtest/gtest.h>

#include <string>

#include "cellsmith/app/main_loop.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/backend.h"
#include "platform/window/text_window.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/sdl_events.h"

namespace cellsmith {
namespace {

// The editor in a window on SDL's offscreen driver.
class WindowEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    artkit_test::UseOffscreenDriver();
    platform::ResetPlatformState();
    std::string error;
    if (!platform::window::Install("cellsmith", error)) GTEST_SKIP() << error;
  }
  void TearDown() override { platform::window::Uninstall(); }
  static void Type(SDL_Keycode sym, const char* text) {
    artkit_test::PushKeyDown(sym);
    artkit_test::PushText(text);
  }
};

// Closing the window asks Exit (Yes/No/Shell): "n" stays and the next key
// is typed; a second close answered "y" ends the testing::Session().
TEST_F(WindowEditor, ClosingTheWindowOpensTheExitPrompt) {
  artkit_test::PushQuit();
  Type(SDLK_n, "n");
  Type(SDLK_a, "a");
  artkit_test::PushQuit();
  Type(SDLK_y, "y");
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(testing::Doc().canvas.bytes.data()[0], 'a');
  EXPECT_EQ(testing::Doc().canvas.bytes.data()[2], 0);  // neither answer was typed
}

}  // namespace
}  // namespace cellsmith
