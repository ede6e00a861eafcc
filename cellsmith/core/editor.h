#pragma once

namespace cellsmith {

// Runs the editor from start-up to the Exit prompt's "exit" answer on the
// installed backend; returns the program's exit code.
int RunEditor();

}  // namespace cellsmith
