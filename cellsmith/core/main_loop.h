#pragma once
#include "cellsmith/core/console.h"
#include "cellsmith/core/document.h"
#include "cellsmith/core/edit_session.h"
#include "cellsmith/core/editor.h"

namespace cellsmith {

// What else the loop does when the art is shared with others (the joint):
// it may take a key before the key table, hears after every command, and is
// given every pass, with the keys, to take what arrived for the document.
struct PassHooks {
  bool (*takeKey)(Document& document, EditSession& session, const Key& key);
  void (*afterCommand)(Document& document, EditSession& session);
  void (*eachPass)(Document& document, EditSession& session);
};
// nullptr for none, as at start.
void SetPassHooks(const PassHooks* hooks);

// Start-up: one blank document, the session's fixed defaults, the text
// screen, the viewport, the status line, the text cursor and the pointer.
void StartEditor(Workspace& workspace);

// The status line's value fields and the text cursor on the editing position,
// as after every key and mouse action.
void RefreshAfterCommand(const Document& document, const EditSession& session);

// The temporary exit to the command interpreter; the screen is given back as
// it was. A shell that cannot start is reported in an error box.
void RunShell(const Document& document, const EditSession& session);

}  // namespace cellsmith
