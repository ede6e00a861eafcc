#pragma once
#include "memberform/program_state.h"

namespace memberform {

// Each returns false when the program is to end at once (a file error or
// Ctrl+Break, already reported; the exit code is in gState).

// Shows the form of the type (Courier to Coder), asks its questions and the
// essay, and leaves the application file under its final name. Returns with
// the cursor off.
[[nodiscard]] bool RunApplication(ApplicationType type);

// The sixteen common questions, in the answer colour, which stays in force.
[[nodiscard]] bool AskCommonQuestions();

// The essay, then the end of the application: close and rename.
[[nodiscard]] bool AskEssay();

}  // namespace memberform
