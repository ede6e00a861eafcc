#pragma once
#include "platform/window/sdl_library.h"

namespace platform {

// Turns a window's keyboard events into PC keys on the key queue, through
// the scan-code tables of the terminal's key decoder: extended keys with
// Shift, Ctrl and Alt, Alt with letters and digits, Ctrl with letters, and
// typed text as its CP437 characters.
class SdlKeys {
 public:
  void KeyDown(const SDL_Keysym& key);
  void Text(const char* utf8);

 private:
  // The key press just turned into a key of its own (Alt+X): the text that
  // the window system sends after it is not typed as well.
  bool textTaken_ = false;
};

}  // namespace platform
