#include "cellsmith/dialogs/dialogs.h"

namespace cellsmith {

void OptionsDialog(int16_t&, int16_t&, int16_t&) {}
void ToggleIceColour(int16_t&) {}
void ToggleStatusLine(int16_t&, int16_t&, int16_t&) {}

}  // namespace cellsmith
