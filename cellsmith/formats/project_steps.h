#pragma once
#include <string>

#include "cellsmith/art/document.h"

namespace cellsmith {

// The project's log: while a project is open every step the document's
// history takes (made, undone, redone) is a row of its steps table,
// committed at once in a transaction of its own.

// The document's steps go to the project at path from now on. 0, an errno
// value or a project refusal (see project_file.h); on failure none are kept.
int KeepStepsIn(Document& document, const std::string& path);

// The project the document's steps go to; empty when none.
std::string StepsFile(const Document& document);

// The first write of a step that failed since the log was opened (a full
// disk), as an errno value; 0 when every step is kept.
int StepsFailure(const Document& document);

// Its steps go nowhere from now on; the file is closed.
void StopKeepingSteps(Document& document);

}  // namespace cellsmith
