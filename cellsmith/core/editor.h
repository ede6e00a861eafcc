#pragma once

#include <string>

namespace cellsmith {

// Runs the editor from start-up to the Exit prompt's "exit" answer on the
// installed backend, with startFile (the command line's FILE) loaded first
// when it is not empty; returns the program's exit code.
int RunEditor(const std::string& startFile = "");

}  // namespace cellsmith
