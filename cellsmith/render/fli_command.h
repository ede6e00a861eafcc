#pragma once

namespace cellsmith {

// cellsmith --fli FILE OUT.FLI [--rate N]: the frames of FILE as an FLI
// animation. `argc` and `argv` hold what follows --fli. Returns the exit
// code: 2 for a command line that is not one (with the usage), 1 for a file
// that cannot be read or written; messages go to standard error.
int FliCommand(int argc, char** argv);

// cellsmith --timelapse FILE --out MAKING.FLI [--steps N] [--rate N]: the
// making of FILE as an FLI animation, a frame every N steps. `argc` and
// `argv` hold what follows --timelapse; exit codes as FliCommand's.
int TimelapseCommand(int argc, char** argv);

}  // namespace cellsmith
