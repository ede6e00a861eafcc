#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::window {

// The text screen in an SDL2 window, drawn by the VGA rasterizer, installed
// as the backend: keys as PC keys, the mouse in cells, blink and the cursor
// at the VGA's rate. The window opens for 80 x 25 cells at the largest
// integer scale that fits the display; DisplaySize gives the whole cells
// the window holds at that scale as the user resizes it, and the text
// mode's picture (8 x 16 pixels a cell) is drawn at the largest integer
// scale that fits the window, or at the one that Ctrl+Plus and Ctrl+Minus
// choose (1 to 8; Ctrl+0 fits again), a view that pans after the cursor and
// the pointer when the picture is larger than the window. F11 or Alt+Enter
// toggles full screen. Neither reaches the program as a key.
// Closing the window is the key Alt+X, so that the program asks before it
// ends. Termination signals reach the termination hook as in the terminal.
// False with a message (SDL2 missing, no display, no font).
bool Install(const char* title, std::string& error);
void Uninstall();

// Whether the window is open.
bool Installed();

// The window's picture as the user sees it (0xRRGGBB, whole window), drawn
// anew from the last frame; false without a window. For tests.
bool ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height);

// Output pixels per pixel of the text mode's picture, as drawn now (the
// zoom's, when the zoom keys chose one).
int Scale();

// Sets the window's size in window units, as the user dragging its edge
// would; the window system's news of it comes as events. For tests.
void Resize(int width, int height);

// The scale the window opens at on a display whose work area (the screen
// less panels) is `usableWidth` x `usableHeight`: the largest whole one
// that fits, with room for a title bar above; at least 1.
int OpeningScale(int usableWidth, int usableHeight);

}  // namespace platform::window
