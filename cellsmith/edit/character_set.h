#pragma once
#include <cstdint>

#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/keys.h"

namespace cellsmith {

// Fills a session's characterSet with the ten characters of F1-F10.
void FillCharacterSet(uint8_t (&characterSet)[kCharacterSetSize]);

// F1-F10 (0 + scan codes 59-68) become the one-character key of their entry;
// every other key comes back unchanged.
Key FunctionKeyText(const Key& key, const uint8_t (&characterSet)[kCharacterSetSize]);

}  // namespace cellsmith
