#pragma once
#include "cellsmith/core/console.h"

namespace cellsmith {

// The keys the colour picker and the options dialog answer to, compared as
// whole key strings.
inline const Key kEnterKey = platform::CharKey(13);
inline const Key kEscKey = platform::CharKey(27);
inline const Key kUpKey = platform::ExtendedKey(platform::ScanCode::Up);
inline const Key kDownKey = platform::ExtendedKey(platform::ScanCode::Down);
inline const Key kLeftKey = platform::ExtendedKey(platform::ScanCode::Left);
inline const Key kRightKey = platform::ExtendedKey(platform::ScanCode::Right);

}  // namespace cellsmith
