#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/keys.h"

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
const PassHooks* CurrentPassHooks();

}  // namespace cellsmith
