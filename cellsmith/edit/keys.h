#pragma once
#include "platform/text/keyboard.h"
#include "platform/text/scan_codes.h"

namespace cellsmith {

using Key = platform::Key;

// The keys that the key map and the dialogs compare against, as whole key
// strings: one byte for an ordinary key, 0 and the scan code for an extended
// one.
inline const Key kEnterKey = platform::CharKey(13);
inline const Key kEscKey = platform::CharKey(27);
inline const Key kBackspaceKey = platform::CharKey(8);
inline const Key kUpKey = platform::ExtendedKey(platform::ScanCode::Up);
inline const Key kDownKey = platform::ExtendedKey(platform::ScanCode::Down);
inline const Key kLeftKey = platform::ExtendedKey(platform::ScanCode::Left);
inline const Key kRightKey = platform::ExtendedKey(platform::ScanCode::Right);

// A key with the letters a-z turned to upper case; other keys unchanged:
// where a letter counts in either case.
inline Key UpperCaseKey(const Key& key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return Key(1, char(key[0] - 'a' + 'A'));
  return key;
}

}  // namespace cellsmith
