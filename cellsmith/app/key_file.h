#pragma once
#include <cstdio>
#include <string>

#include "cellsmith/app/key_map.h"

namespace cellsmith {

// Where the user's keys are: $XDG_CONFIG_HOME/cellsmith/keys, else
// ~/.config/cellsmith/keys; "" when neither variable says.
std::string KeyFilePath();

// The default keys with the file's bindings before them. Each line is
// "KEY COMMAND"; blank lines and lines starting with # are left alone. A line
// that names no key, a fixed key or no command is left out with a problem
// "PATH:LINE: what"; the rest still count. A file that is not there is no
// problem.
KeyMap LoadKeyMap(const std::string& path);
// The same from the file's text, path naming it in the problems.
KeyMap KeyMapFromText(const std::string& text, const std::string& path);

// At start, the status line's message: the first problem and how many more;
// empty when there is none.
std::string KeyFileNotice(const KeyMap& keys);
// When the editor has ended: every problem, a line each.
void WriteKeyFileProblems(std::FILE* to, const KeyMap& keys);

}  // namespace cellsmith
