#pragma once
#include <cstddef>
#include <string>

#include "cellsmith/core/console.h"
#include "cellsmith/core/editor.h"

namespace cellsmith {

// Alt+1 to Alt+9 reach the documents open, so there are never more.
constexpr size_t kMostDocuments = 9;

// How many of the open documents have changes not yet saved.
int UnsavedDocuments(const Workspace& workspace);

// What the Exit prompt and Alt+W say of unsaved changes: "" when there are
// none, "The art has unsaved changes." with one document open, else how many
// of them have.
std::string UnsavedNote(const Workspace& workspace);

// The keys that work on the open documents rather than on the one in hand:
// Alt+N a new blank document, Alt+L when the one in hand has unsaved changes
// (a load into a new document; otherwise Alt+L is the key table's), Alt+W
// close, Alt+1-9 switch, Alt+X exit.
// True when the key was one of them; quit is set when the Exit prompt
// answers exit.
bool CarryOutWorkspaceKey(Workspace& workspace, const Key& key, bool& quit);

// The document at index becomes the one in hand, where the person left it.
void SwitchToDocument(Workspace& workspace, size_t index);

// The status line's document field ("2/3") while more than one is open.
void ShowDocumentNumber(const Workspace& workspace);

}  // namespace cellsmith
