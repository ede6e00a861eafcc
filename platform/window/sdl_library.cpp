/*
 * Loads SDL2 at run time and manages video and canvases through the resulting table of functions.
 * LoadSdl comes first, then StartSdlVideo, then CreateSdlCanvas; teardown runs the other way,
 * DestroySdlCanvas before StopSdlVideo.
 */
#include "platform/window/sdl_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool OpenSdlLibrary(const char* library, SdlApi& api, std::string& error) {
  void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    error = std::string("SDL2 is not installed (") + (why != nullptr ? why : library) + ")";
    return false;
  }
  // Filled apart from api, so the caller's table stays untouched unless every function was found.
  SdlApi loaded;
  const char* missing = nullptr;
// Expands once per listed function; only the first name not found is kept for the message.
#define ARTKIT_SDL_LOOKUP(name)                                              \
  loaded.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
  if (loaded.name == nullptr && missing == nullptr) missing = #name;
  ARTKIT_SDL_FUNCTIONS(ARTKIT_SDL_LOOKUP)
#undef ARTKIT_SDL_LOOKUP
  if (missing != nullptr) {
    error = std::string("the installed SDL2 (") + library + ") has no " + missing;
    ::dlclose(handle);
    return false;
  }
  // The handle is left open on success, because the table's pointers lead into the library.
  api = loaded;
  return true;
}

const SdlApi* LoadSdl(std::string& error) {
  static SdlApi api;
  static bool loaded = false;
  static std::string failure;
  // A failure text that is kept blocks another attempt, so later calls return the same message
  // without opening the library again.
  if (!loaded && failure.empty()) loaded = OpenSdlLibrary(kSdlLibrary, api, failure);
  if (loaded) return &api;
  error = failure;
  return nullptr;
}

bool GraphicalDisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

bool StartSdlVideo(const SdlApi& sdl, std::string& error) {
  bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!chosen)
    sdl.SDL_SetHint(SDL_HINT_VIDEODRIVER, Set("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
  if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no window: ") + sdl.SDL_GetError();
    return false;
  }
  const char* driver = sdl.SDL_GetCurrentVideoDriver();
  bool onScreen = chosen || (driver != nullptr && (std::strcmp(driver, "x11") == 0 ||
                                                   std::strcmp(driver, "wayland") == 0));
  if (!onScreen) {
    // Video did start here, so it is stopped before failing; a caller owes StopSdlVideo only after
    // true.
    sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no window: no graphical display";
    return false;
  }
  return true;
}

void StopSdlVideo(const SdlApi& sdl) { sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool ResizeSdlTexture(const SdlApi& sdl, int textureWidth, int textureHeight, SdlCanvas& c) {
  // The new texture is made before the old one goes, so a failure leaves the canvas drawable.
  SDL_Texture* texture =
      sdl.SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                            textureWidth, textureHeight);
  if (texture == nullptr) return false;
  if (c.texture != nullptr) sdl.SDL_DestroyTexture(c.texture);
  c.texture = texture;
  return true;
}

bool CreateSdlCanvas(const SdlApi& sdl, const char* title, int windowWidth, int windowHeight,
                     int textureWidth, int textureHeight, SdlCanvas& c, std::string& error) {
  // The canvas must come in empty: each step tests the field that the step before it filled, so
  // without a window neither renderer nor texture is tried.
  c.window = sdl.SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  windowWidth, windowHeight, SDL_WINDOW_RESIZABLE);
  if (c.window != nullptr) c.renderer = sdl.SDL_CreateRenderer(c.window, -1, 0);
  if (c.renderer != nullptr) ResizeSdlTexture(sdl, textureWidth, textureHeight, c);
  if (c.texture != nullptr) return true;
  // The message is read before the cleanup, whose own SDL calls could replace it.
  error = std::string("no window: ") + sdl.SDL_GetError();
  DestroySdlCanvas(sdl, c);
  return false;
}

void DestroySdlCanvas(const SdlApi& sdl, SdlCanvas& c) {
  // The texture goes before its renderer, since destroying a renderer also frees its textures.
  // Clearing the canvas afterwards makes a second call do nothing.
  if (c.texture != nullptr) sdl.SDL_DestroyTexture(c.texture);
  if (c.renderer != nullptr) sdl.SDL_DestroyRenderer(c.renderer);
  if (c.window != nullptr) sdl.SDL_DestroyWindow(c.window);
  c = SdlCanvas{};
}

}  // namespace platform
