#pragma once
#include <string>

namespace cellsmith {

// The bevelled box every dialog draws: 1-based left column x, top row y,
// width w, height h. Leaves colour 2 on 0, text cursor hidden, pointer shown.
// An empty hotKey still shows its brackets, "[]", as the boxes opened by no
// key of their own do.
void DrawDialogFrame(int x, int y, const std::string& title, const std::string& hotKey, int w,
                     int h);

}  // namespace cellsmith
