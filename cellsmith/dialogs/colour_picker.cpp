#include "cellsmith/dialogs/dialogs.h"

namespace cellsmith {

void ColourPicker(int16_t&, int16_t&, int16_t&, int16_t&, int16_t&) {}

}  // namespace cellsmith
