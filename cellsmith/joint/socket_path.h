#pragma once
#include <string>

namespace cellsmith::joint {

// Where joints listen by default: $XDG_RUNTIME_DIR/cellsmith, a folder only
// its user may enter. Empty when the variable is not set (problem says so and what to
// give instead).
std::string JointFolder(std::string& problem);

// The joint name of an art file: its base name (art.ans serves as "art").
std::string JointName(const std::string& file);

// What --join was given: a path (anything with a "/") as it is, a name as
// its socket in the joint folder; nothing at all the one joint served
// there. Empty with problem set when there is none to join.
std::string JoinTarget(const std::string& given, std::string& problem);

}  // namespace cellsmith::joint
