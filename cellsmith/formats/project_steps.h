#pragma once
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/project_packs.h"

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

// The steps made since a write failed, oldest first, which the file lacks
// (nullptr for none); a save as a project writes them.
const std::vector<StepRow>* UnwrittenSteps(const Document& document);

// How many steps (or whole writes of the art) failed to reach the file since
// the last call; for the editor to say so once a pass.
int TakeUnshownFailures(Document& document);

// The art whole (facts, layers, frames, cels) written over the project's in
// place, its steps kept: for a change that is no step of the history (the
// facts a joint takes). 0 without a project, else 0 or the errno value of
// the log's failure.
int KeepArtWhole(Document& document);

// The project as the log's own connection sees it, copied whole to a new or
// empty file: what is left of a file removed while it was open. 0 or an
// errno value.
int CopyStepsFile(const Document& document, const std::string& copy);

// Its steps go nowhere from now on; the file is closed.
void StopKeepingSteps(Document& document);

}  // namespace cellsmith
