#pragma once

namespace cellsmith {

// cellsmith --cat [--16] FILE...: each piece to standard output as UTF-8
// text in its colours. `argc` and `argv` hold what follows --cat. Returns
// the exit code: 1 when any file could not be read (the others are written);
// messages go to standard error.
int CatCommand(int argc, char** argv);

}  // namespace cellsmith
