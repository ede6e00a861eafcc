#pragma once
#include <cstddef>
#include <string>

#include "cellsmith/edit/editor.h"
#include "cellsmith/edit/keys.h"

namespace cellsmith {

// Alt+1 to Alt+9 reach the documents open, so there are never more.
constexpr size_t kMostDocuments = 9;

// How many of the open documents have changes not yet saved.
int UnsavedDocuments(const Workspace& workspace);

// What the Exit prompt and Alt+W say of unsaved changes: "" when there are
// none, "The art has unsaved changes." with one document open, else how many
// of them have.
std::string UnsavedNote(const Workspace& workspace);

// Where the person is in the document in hand, to come back to.
DocumentPlace PlaceOf(const EditSession& session);

// The place brought within the document's size and the viewport's height
// as it is now (the status line may have been switched since).
void TakePlace(const Document& document, EditSession& session, const DocumentPlace& place);

// A new blank document after the others, in hand; false when there is no
// room for one.
bool OpenNewDocument(Workspace& workspace);

// The document in hand leaves the workspace; the one before it (or a new
// blank one, when it was the last) comes in hand.
void DropDocument(Workspace& workspace);

// The document at index becomes the one in hand, where the person left it;
// false when it already was or there is none.
bool SwitchToDocument(Workspace& workspace, size_t index);

}  // namespace cellsmith
