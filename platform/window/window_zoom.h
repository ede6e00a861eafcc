#pragma once
#include "platform/window/sdl_library.h"

namespace platform::window {

// The largest zoom: a cell 64 x 128 output pixels.
constexpr int kMostZoom = 8;

// What a key press asks of the zoom: Ctrl with Plus or Equals (the key
// Plus shares on most layouts) or the keypad's Plus zooms in, Ctrl with
// Minus zooms out, Ctrl+0 goes back to the scale that fits.
enum class ZoomKey { kNone, kIn, kOut, kFit };
ZoomKey ZoomKeyOf(const SDL_Keysym& key);

// The zoom after `key`: 0 is the scale that fits, else the scale itself,
// 1 to kMostZoom. Zooming from fit starts at `fitScale`, the scale shown.
int Zoomed(ZoomKey key, int zoom, int fitScale);

// Where a view `shown` pixels long starts along a picture `whole` pixels
// long, moved as little as it must from `view` to take in the pixels from
// `first` up to `end` (their start when they do not all fit), and kept on
// the picture.
int ViewShowing(int view, int first, int end, int shown, int whole);

}  // namespace platform::window
