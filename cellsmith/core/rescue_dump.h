#pragma once
#include <string>

namespace cellsmith {

// Termination hook (platform::SetTerminationHook): when the editor is ended
// from outside while the canvas holds art, writes it as a binary dump to a
// new file in the current directory, named after fileName (else RESCUE) with
// the extension SAV, numbered when the name is taken. Returns where it went,
// for the terminal; nothing after a hang-up, when no one is left to read it.
std::string RescueCanvas(int signal);

// The file name RescueCanvas tries first: a name that is not plain letters,
// digits, '-' and '_' gives RESCUE.
std::string RescueBaseName(const std::string& fileName);

}  // namespace cellsmith
