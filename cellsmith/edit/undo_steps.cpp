/*
 * Pairs the place taken before a command with the session's place now, so RecordChange runs after
 * the cursor moves.
 */
#include "cellsmith/edit/undo_steps.h"

namespace cellsmith {

EditPlace CurrentPlace(const EditSession& session) {
  return EditPlace{session.cursor, session.viewport.topLine, session.viewport.cursorRow};
}

void RecordChange(Document& document, const EditSession& session, const EditPlace& before) {
  RecordStep(document, before, CurrentPlace(session));
}

}  // namespace cellsmith
