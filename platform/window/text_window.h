#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::window {

// The text screen in an SDL2 window, drawn by the VGA rasterizer at the
// largest integer scale that fits the display, installed as the backend:
// keys as PC keys, the mouse in cells, blink and the cursor at the VGA's
// rate. F11 or Alt+Enter toggles full screen. Closing the window is the key
// Alt+X, so that the program asks before it ends. Termination signals reach
// the termination hook as in the terminal.
// False with a message (SDL2 missing, no display, no font).
bool Install(const char* title, std::string& error);
void Uninstall();

// Whether the window is open.
bool Installed();

// The window's picture as the user sees it (0xRRGGBB, whole window), drawn
// anew from the last frame; false without a window. For tests.
bool ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height);

// Pixels of the text screen per pixel of the VGA's 640 x 400.
int Scale();

// The scale the window opens at on a display whose work area (the screen
// less panels) is `usableWidth` x `usableHeight`: the largest whole one
// that fits, with room for a title bar above; at least 1.
int OpeningScale(int usableWidth, int usableHeight);

}  // namespace platform::window
