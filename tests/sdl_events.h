#pragma once
// For tests of the windows: SDL's offscreen driver, and events pushed as a
// window system would send them, through the SDL2 that the window loaded.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/window/sdl_library.h"

namespace artkit_test {

// No OpenGL vendor: the offscreen driver then draws through its own
// framebuffer. Mesa's software GL would leak at exit, which the sanitizer
// build reports.
inline void UseOffscreenDriver() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
}

inline void PushEvent(SDL_Event e) {
  std::string error;
  if (const platform::SdlApi* sdl = platform::LoadSdl(error)) sdl->SDL_PushEvent(&e);
}

inline void PushKeyDown(SDL_Keycode sym, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  PushEvent(e);
}

inline void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
  PushEvent(e);
}

inline void PushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  PushEvent(e);
}

}  // namespace artkit_test
