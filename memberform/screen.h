#pragma once
#include "memberform/program_state.h"

namespace memberform {

void SetCursorShape(CursorShape shape);

// Copies the image over the whole screen and puts the cursor at (1,1).
// Returns false, leaving the screen as it was, when Ctrl+Break is pending.
[[nodiscard]] bool ShowScreenImage(const ScreenImage& image);

}  // namespace memberform
