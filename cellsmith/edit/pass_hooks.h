#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// What else the loop does when the art is shared with others (the joint):
// it hears after every command, is given every pass, with the keys, to
// take what arrived for the document, and draws its own over the canvas in
// the paint step at the end of every pass.
struct PassHooks {
  void (*afterCommand)(Document& document, EditSession& session);
  void (*eachPass)(Document& document, EditSession& session);
  void (*paintOverlays)(const Document& document, const EditSession& session);
};
// nullptr for none, as at start.
void SetPassHooks(const PassHooks* hooks);
const PassHooks* CurrentPassHooks();

}  // namespace cellsmith
