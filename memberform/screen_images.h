#pragma once
#include "memberform/program_state.h"

namespace memberform {

// The six built-in screens, embedded at build time from the binary screen
// dumps beside the sources and padded to a whole screen.
extern const ScreenImage kTitleScreen;
extern const ScreenImage kCourierForm;
extern const ScreenImage kDistroForm;
extern const ScreenImage kArtistForm;
extern const ScreenImage kCoderForm;
extern const ScreenImage kEssayScreen;

}  // namespace memberform
