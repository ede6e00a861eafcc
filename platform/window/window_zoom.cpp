/*
 * Maps key presses to a zoom setting and places a view along one axis. Nothing is stored here: the
 * caller keeps zoom and view between calls.
 */
#include "platform/window/window_zoom.h"

#include <algorithm>

namespace platform::window {

ZoomKey ZoomKeyOf(const SDL_Keysym& key) {
  // Ctrl+Alt is AltGr on some layouts, which types characters.
  if ((key.mod & KMOD_CTRL) == 0 || (key.mod & (KMOD_ALT | KMOD_MODE)) != 0) return ZoomKey::kNone;
  switch (key.sym) {
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return ZoomKey::kIn;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return ZoomKey::kOut;
    case SDLK_0:
    case SDLK_KP_0: return ZoomKey::kFit;
    default: return ZoomKey::kNone;
  }
}

int Zoomed(ZoomKey key, int zoom, int fitScale) {
  // From fit (zoom 0) with fitScale 3, kIn gives 4 and kOut 2; at 8, kIn stays 8.
  int scale = zoom > 0 ? zoom : fitScale;
  switch (key) {
    case ZoomKey::kIn: return std::clamp(scale + 1, 1, kMostZoom);
    case ZoomKey::kOut: return std::clamp(scale - 1, 1, kMostZoom);
    case ZoomKey::kFit: return 0;
    case ZoomKey::kNone: break;
  }
  return zoom;
}

int ViewShowing(int view, int first, int end, int shown, int whole) {
  if (end - first > shown) {
    view = first;
  } else if (first < view) {
    view = first;
  } else if (end > view + shown) {
    view = end - shown;
  }
  // The inner max keeps the upper bound from going negative, which std::clamp forbids; a picture
  // shorter than the view starts at 0.
  return std::clamp(view, 0, std::max(0, whole - shown));
}

}  // namespace platform::window
