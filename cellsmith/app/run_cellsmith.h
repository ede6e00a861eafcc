#pragma once

namespace cellsmith {

// The whole program for its command line: --png and --cat, a joint's server,
// or the editor (joined to a joint or not) on the display it chooses;
// returns the exit code.
int RunCellsmith(int argc, char** argv);

}  // namespace cellsmith
