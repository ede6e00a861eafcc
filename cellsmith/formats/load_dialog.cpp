/*
 * Defines LoadDialog with an empty body, so its three strings stay unchanged.
 */
#include "cellsmith/formats/file_dialogs.h"

namespace cellsmith {

void LoadDialog(std::string&, std::string&, std::string&) {}

}  // namespace cellsmith
