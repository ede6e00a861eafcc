/*
 * Holds the starting characters for F1 to F10 and turns those keys into plain one-character keys
 * by looking up the set the caller passes in.
 */
#include "cellsmith/edit/character_set.h"

#include "platform/text/scan_codes.h"

namespace cellsmith {
namespace {

// Shades, blocks, half blocks, small square and middle dot.
constexpr uint8_t kFunctionKeyCharacters[kCharacterSetSize] = {176, 177, 178, 219, 223,
                                                               220, 221, 222, 254, 249};

}  // namespace

void FillCharacterSet(uint8_t (&characterSet)[kCharacterSetSize]) {
  for (int k = 0; k < kCharacterSetSize; ++k) characterSet[k] = kFunctionKeyCharacters[k];
}

Key FunctionKeyText(const Key& key, const uint8_t (&characterSet)[kCharacterSetSize]) {
  constexpr int first = int(platform::ScanCode::F1);
  constexpr int last = int(platform::ScanCode::F10);
  if (key.size() != 2 || key[0] != 0) return key;
  // The cast keeps codes above 127 from turning negative where char is signed. F3 is 61, so 61 -
  // 59 picks entry 2, which is 178 in the starting set.
  int scanCode = uint8_t(key[1]);
  if (scanCode < first || scanCode > last) return key;
  return Key(1, char(characterSet[scanCode - first]));
}

}  // namespace cellsmith
