#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// The command line's FILE at start, loaded as the load dialog loads: loadPath
// becomes its folder. A FILE that does not exist, in a folder that does,
// names the blank canvas so that a save writes it; every other failure is
// shown in the error box over the blank canvas.
void OpenStartFile(Document& document, EditSession& session, const std::string& path);

}  // namespace cellsmith
