#include "cellsmith/formats/file_dialogs.h"

namespace cellsmith {

void SaveDialog(std::string&) {}

}  // namespace cellsmith
