#pragma once
#include <string>

namespace cellsmith {

// Termination hook (platform::SetTerminationHook): when the editor is ended
// from outside while the canvas holds art, writes it as a binary dump to a
// new file in the current directory, named after fileName (else RESCUE) with
// the extension SAV, numbered when the name is taken; where the current
// directory cannot take it, in $XDG_STATE_HOME/cellsmith (by default
// ~/.local/state/cellsmith). Returns where it went, for the terminal;
// nothing after a hang-up, when no one is left to read it.
// Signal 0 stands for the editor ending by itself (an allocation failure).
std::string RescueCanvas(int signal);

// An allocation that fails anywhere ends the editor the way a termination
// from outside does, never losing the canvas: a reserve set aside now is
// given back so that the dump and restore() (which gives the terminal back)
// can run, then "Out of memory" and where the canvas went are written to
// standard error and the program exits with code 1.
void RescueOnOutOfMemory(void (*restore)());

// The file name RescueCanvas tries first: a name that is not plain letters,
// digits, '-' and '_' gives RESCUE.
std::string RescueBaseName(const std::string& fileName);

}  // namespace cellsmith
