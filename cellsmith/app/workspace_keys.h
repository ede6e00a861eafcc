#pragma once
#include "cellsmith/edit/editor.h"
#include "cellsmith/edit/keys.h"

namespace cellsmith {

// The keys that work on the open documents rather than on the one in hand:
// Alt+N a new blank document, Alt+L when the one in hand has unsaved changes
// (a load into a new document; otherwise Alt+L is the key table's), Alt+W
// close, Alt+1-9 switch, Alt+X exit.
// True when the key was one of them; quit is set when the Exit prompt
// answers exit.
bool CarryOutWorkspaceKey(Workspace& workspace, const Key& key, bool& quit);

}  // namespace cellsmith
