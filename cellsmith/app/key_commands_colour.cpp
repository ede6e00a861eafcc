/*
 * Moves the foreground or background colour one step, forward with 1 and back with -1. A
 * background step is also given the document, which a foreground step does without.
 */
#include "cellsmith/app/key_commands.h"
#include "cellsmith/edit/colour_steps.h"

namespace cellsmith::commands {

Shown NextForeground(KeyContext& c) {
  StepForeground(c.session, 1);
  return Shown::kItself;
}

Shown PreviousForeground(KeyContext& c) {
  StepForeground(c.session, -1);
  return Shown::kItself;
}

Shown NextBackground(KeyContext& c) {
  StepBackground(c.document, c.session, 1);
  return Shown::kItself;
}

Shown PreviousBackground(KeyContext& c) {
  StepBackground(c.document, c.session, -1);
  return Shown::kItself;
}

}  // namespace cellsmith::commands
