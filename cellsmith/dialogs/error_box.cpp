#include "cellsmith/dialogs/dialogs.h"

namespace cellsmith {

void ShowErrorBox(const std::string&) {}

}  // namespace cellsmith
