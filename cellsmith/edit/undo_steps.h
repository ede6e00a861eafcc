#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// Where the session stands: the place an undo step keeps.
EditPlace CurrentPlace(const EditSession& session);

// Whatever the command changed since the last step becomes one undo step
// (see RecordStep); before is where the cursor stood when it began.
void RecordChange(Document& document, const EditSession& session, const EditPlace& before);

}  // namespace cellsmith
