/*
 * Parses text with strtol, leaving value untouched when characters are left over or the number is
 * out of range.
 */
#include "cellsmith/render/option_number.h"

#include <cstdlib>

namespace cellsmith {

bool NumberIn(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || n < low || n > high) return false;
  value = int(n);
  return true;
}

}  // namespace cellsmith
