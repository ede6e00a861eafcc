#pragma once
#include <string>
#include <vector>

#include "cellsmith/app/key_map.h"
#include "cellsmith/dialogs/dialogs.h"

namespace cellsmith {

// Alt+H: the keys of the modes in hand, one line a command with its keys,
// each key as the map carries it out now (a joined editor's Alt+Z is its
// own undo).
std::vector<KeyHelpLine> KeyHelpLines(const KeyContext& context);
std::string KeyHelpTitle(const KeyContext& context);

// Alt+H in a dialog: the keys of its mode, as keys has them.
std::vector<KeyHelpLine> DialogKeyHelpLines(const KeyMap& keys, KeyMode mode);
std::string DialogKeyHelpTitle(KeyMode mode);

// --help's list of the canvas's keys, two spaces in.
std::string UsageKeyText();

// --keys: every command a key file may name, with its default keys and what
// it does.
std::string CommandListText();

// The man page's KEYS section after its .SH line, as cellsmith.1 holds it.
std::string ManPageKeySection();

// One of README.md's key tables: its name, as the comment line above it in
// README.md gives it, and its Markdown lines (a header, then key | what it
// does).
struct ReadmeKeyTable {
  std::string name;
  std::string text;
};
std::vector<ReadmeKeyTable> ReadmeKeyTables();

}  // namespace cellsmith
