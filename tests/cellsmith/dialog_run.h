/*
 * Gives tests short names for extended keys and small helpers for building scripted input. Key
 * lists are plain vectors, so a test can repeat and join them freely and turn the result into a
 * headless Script at the end with ScriptOf.
 */
#pragma once
#include <string>
#include <vector>

#include "cellsmith/edit/keys.h"
#include "platform/text/headless_backend.h"

namespace cellsmith::testing {

inline const Key kAltC = platform::ExtendedKey(platform::ScanCode::AltC);
inline const Key kAltO = platform::ExtendedKey(platform::ScanCode::AltO);
inline const Key kAltS = platform::ExtendedKey(platform::ScanCode::AltS);
inline const Key kAltX = platform::ExtendedKey(platform::ScanCode::AltX);
inline const Key kCtrlEnd = platform::ExtendedKey(platform::ScanCode::CtrlEnd);
inline const Key kF1 = platform::ExtendedKey(platform::ScanCode::F1);
inline const Key kF4 = platform::ExtendedKey(platform::ScanCode::F4);
inline const Key kF10 = platform::ExtendedKey(platform::ScanCode::F10);

using Keys = std::vector<Key>;

// The count must not be negative: the cast to size_t would turn -1 into an enormous length.
inline Keys Times(const Key& key, int times) { return Keys(size_t(times), key); }

inline Keys Join(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline platform::headless::Script ScriptOf(const Keys& keys) {
  platform::headless::Script script;
  for (const Key& key : keys) script.Key(key);
  return script;
}

}  // namespace cellsmith::testing
