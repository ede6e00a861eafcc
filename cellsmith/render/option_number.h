#pragma once

namespace cellsmith {

// A command line's number: the whole of text, decimal, low to high.
bool NumberIn(const char* text, int low, int high, int& value);

}  // namespace cellsmith
