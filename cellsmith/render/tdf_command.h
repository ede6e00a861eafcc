#pragma once

namespace cellsmith {

// cellsmith --tdf FONT.TDF[:N] TEXT [--out FILE]: TEXT drawn with the N-th
// font of the file (1-based; the first without N), written to standard
// output as UTF-8 text in its colours (as --cat writes), or with --out to
// FILE in the format its extension selects. `argc` and `argv` hold what
// follows --tdf. Returns the exit code: 2 for a command line that is not
// one, 1 for a font file, font number, text or output that fails; messages
// go to standard error.
int TdfCommand(int argc, char** argv);

}  // namespace cellsmith
