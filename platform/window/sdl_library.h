#pragma once
// Only SDL's declarations: nothing here links against SDL2. The library is
// opened with dlopen when a window is asked for, so that terminal runs, the
// PNG export and the converter never load it (nor the audio, X11 and
// Wayland libraries it brings).
#include <SDL.h>

#include <string>

namespace platform {

// The SDL2 functions the windows, the desktop clipboard and their tests
// call.
#define ARTKIT_SDL_FUNCTIONS(X) \
  X(SDL_CreateRenderer)         \
  X(SDL_CreateTexture)          \
  X(SDL_CreateWindow)           \
  X(SDL_DestroyRenderer)        \
  X(SDL_DestroyTexture)         \
  X(SDL_DestroyWindow)          \
  X(SDL_free)                   \
  X(SDL_GetClipboardText)       \
  X(SDL_GetCurrentVideoDriver)  \
  X(SDL_GetDisplayUsableBounds) \
  X(SDL_GetError)               \
  X(SDL_GetRendererOutputSize)  \
  X(SDL_GetWindowFlags)         \
  X(SDL_GetWindowSize)          \
  X(SDL_InitSubSystem)          \
  X(SDL_PollEvent)              \
  X(SDL_PushEvent)              \
  X(SDL_Quit)                   \
  X(SDL_QuitSubSystem)          \
  X(SDL_RenderClear)            \
  X(SDL_RenderCopy)             \
  X(SDL_RenderPresent)          \
  X(SDL_RenderReadPixels)       \
  X(SDL_RenderSetLogicalSize)   \
  X(SDL_SetClipboardText)       \
  X(SDL_SetHint)                \
  X(SDL_SetRenderDrawColor)     \
  X(SDL_SetWindowFullscreen)    \
  X(SDL_SetWindowSize)          \
  X(SDL_SetWindowTitle)         \
  X(SDL_ShowCursor)             \
  X(SDL_UpdateTexture)          \
  X(SDL_WaitEventTimeout)

struct SdlApi {
#define ARTKIT_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  ARTKIT_SDL_FUNCTIONS(ARTKIT_SDL_MEMBER)
#undef ARTKIT_SDL_MEMBER
};

// The SDL2 library's run-time name (its soname).
constexpr char kSdlLibrary[] = "libSDL2-2.0.so.0";

// Opens `library` and takes every function of SdlApi from it. False with a
// message for the user when it is not installed or lacks a function.
bool OpenSdlLibrary(const char* library, SdlApi& api, std::string& error);

// SDL2 from kSdlLibrary, opened on first use and kept; nullptr with the
// message when it cannot be had.
const SdlApi* LoadSdl(std::string& error);

// Whether a graphical display looks reachable (X11 or Wayland).
bool GraphicalDisplayAvailable();

// Starts SDL's video for a window: on the window system in use, or on the
// driver that SDL_VIDEODRIVER names. Without a reachable window system SDL
// may still find a driver that draws where nobody sees it; unless the user
// chose a driver, only a window system counts. False with a message.
bool StartSdlVideo(const SdlApi& sdl, std::string& error);
void StopSdlVideo(const SdlApi& sdl);

// A window with its renderer and one streaming texture of 32-bit ARGB
// pixels, the picture both windows draw.
struct SdlCanvas {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
};

// False with SDL's message; nothing is left open then.
bool CreateSdlCanvas(const SdlApi& sdl, const char* title, int windowWidth, int windowHeight,
                     int textureWidth, int textureHeight, SdlCanvas& canvas, std::string& error);
void DestroySdlCanvas(const SdlApi& sdl, SdlCanvas& canvas);

// Gives the canvas a texture of another size; false when the renderer
// cannot make one (too large for it, no memory), and the canvas keeps the
// texture it had.
bool ResizeSdlTexture(const SdlApi& sdl, int textureWidth, int textureHeight, SdlCanvas& canvas);

}  // namespace platform
