#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cellsmith/core/editor.h"
#include "cellsmith/core/editor_state.h"
#include "platform/text/backend.h"
#include "platform/window/sdl_library.h"
#include "platform/window/text_window.h"

namespace cellsmith {
namespace {

// The editor in a window on SDL's offscreen driver.
class WindowEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // No OpenGL vendor: the offscreen driver then draws through its own
    // framebuffer. Mesa's software GL would leak at exit, which the
    // sanitizer build reports.
    ::setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
    platform::ResetPlatformState();
    std::string error;
    if (!platform::window::Install("cellsmith", error)) GTEST_SKIP() << error;
    sdl_ = platform::LoadSdl(error);
  }
  void TearDown() override { platform::window::Uninstall(); }
  void Push(SDL_Event e) { sdl_->SDL_PushEvent(&e); }
  void Type(SDL_Keycode sym, const char* text) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    Push(e);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", text);
    Push(t);
  }
  const platform::SdlApi* sdl_ = nullptr;
};

// Closing the window asks Exit (Yes/No/Shell): "n" stays and the next key
// is typed; a second close answered "y" ends the editor.
TEST_F(WindowEditor, ClosingTheWindowOpensTheExitPrompt) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Type(SDLK_n, "n");
  Type(SDLK_a, "a");
  Push(quit);
  Type(SDLK_y, "y");
  EXPECT_EQ(RunEditor(), 0);
  EXPECT_EQ(canvas.bytes[0], 'a');
  EXPECT_EQ(canvas.bytes[2], 0);  // neither answer was typed
}

}  // namespace
}  // namespace cellsmith
