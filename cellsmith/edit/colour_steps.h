#pragma once
#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// The colour stepped without a dialog, by one (or minus one), wrapping: the
// foreground through all 16 colours, the background through 8, or 16 where
// the document has iCE colour (bit 7 then gives the bright ones). Without
// iCE colour the foreground keeps blinking or not.
void StepForeground(EditSession& session, int by);
void StepBackground(const Document& document, EditSession& session, int by);

}  // namespace cellsmith
