/*
 * Weighs a document's unsaved changes against the steps kept in its project file, and puts a
 * failure to write those steps on the status line.
 */
#include "cellsmith/edit/kept_work.h"

#include <string>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/damage.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/name_spelling.h"
#include "cellsmith/formats/project_steps.h"

namespace cellsmith {

bool WorkWouldBeLost(const Document& document) {
  if (!HasUnsavedChanges(document)) return false;
  // A command cut short leaves cells no step holds.
  bool allKept = !StepsFile(document).empty() && StepsFailure(document) == 0 &&
                 document.canvas == document.history.recorded;
  // A flat file has no steps file, so its unsaved changes always give true here.
  return !allKept;
}

void SayUnwrittenSteps(Document& document, EditSession& session) {
  if (TakeUnshownFailures(document) == 0) return;
  session.statusMessage = "Steps not written to " + DialogName(NameOf(StepsFile(document))) + ": " +
                          ArtworkErrorText(StepsFailure(document)) +
                          "; save as a project to keep them";
  // The paint step goes by the damage, so the new message is marked here to be drawn.
  MarkStatusFrame(session.damage);
}

}  // namespace cellsmith
