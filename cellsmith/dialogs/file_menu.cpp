#include "cellsmith/dialogs/dialogs.h"

namespace cellsmith {

void FileMenu(std::string&, std::string&, std::string&) {}

}  // namespace cellsmith
