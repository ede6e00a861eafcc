#pragma once
#include <string>

namespace cellsmith {

// The bevelled box every dialog draws: 1-based left column x, top row y,
// width w, height h. Leaves colour 2 on 0, text cursor hidden, pointer shown.
// An empty hotKey leaves out the bracketed hint.
void DrawDialogFrame(int x, int y, const std::string& title, const std::string& hotKey, int w,
                     int h);

}  // namespace cellsmith
