#pragma once
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/edit/keys.h"

namespace cellsmith {

namespace joint {
struct JointClient;
}

// Where a key is read. A key is looked up in the modes in hand, in the
// order ModesInHand gives, and the first row found carries it out.
enum class KeyMode {
  kJoint,       // a joined editor's own keys, before the rest
  kDocuments,   // the open documents: new, close, switch, exit
  kPen,         // the pen down: the cursor keys draw, D and Esc lift it
  kPixels,      // Up and Down with half-block pixels on
  kMove,        // the cursor and the view; they also span a marked block
  kDrawing,     // a drawing tool in hand: Space, Esc, Backspace
  kCanvas,      // the canvas's commands and dialogs
  kBlock,       // while a block is marked
  kDrawDialog,  // the Draw dialog's tools and switches
  kArtText,     // the Art text tool in hand: Backspace, Esc
  kReference,   // the picture behind the canvas, while its keys are in hand (Alt+G)
  // The other dialogs' keys, each read by its dialog (dialogs/dialog_keys.h)
  kExitPrompt,
  kClosePrompt,
  kColourPicker,
  kOptions,
  kFileMenu,
  kSaveFormat,
  kFileBrowser,
  kKeyHelp,
};

struct KeyMap;

// What every command works on.
struct KeyContext {
  Document& document;
  EditSession& session;
  Workspace* workspace;       // nullptr where one document is edited alone
  joint::JointClient* joint;  // nullptr unless joined with this document
  const KeyMap& keys;
  bool quit = false;  // the Exit prompt answered exit
};

// What is left to mark for the pass's paint step once a command is done:
// nothing more for one that marked what it did (a move marks the view, an
// undo the lines of its step, a line inserted the lines from it down; a
// dialog repaints as it closes), the cursor's line, or the whole viewport.
// kPassOn: the command did not take the key, which is looked up further.
// kCloses: a dialog's key that closes it; on the canvas the viewport is
// drawn.
enum class Shown { kItself, kLine, kViewport, kPassOn, kCloses };

using KeyCommand = Shown (*)(KeyContext& context);

// One binding: the key, where it counts, the command, and the command's
// name (what the key file and --keys call it) and what it does there.
struct KeyRow {
  Key key;  // empty: the command has no key of its own there
  KeyMode mode;
  KeyCommand command;
  const char* name;
  const char* description;
};

// The editor's keys: the key file's rows (the first `bound`) before the
// defaults; problems are the key file's lines that were left out.
struct KeyMap {
  std::vector<KeyRow> rows;
  size_t bound = 0;
  std::vector<std::string> problems;
};

// Every binding the editor has by default, in the order the help lists them.
const std::vector<KeyRow>& DefaultKeyRows();
// The defaults alone, as an editor without a key file has them.
const KeyMap& DefaultKeyMap();

// The row of key in mode, or nullptr. In the block, pen, Draw dialog,
// picture and the dialogs' modes a letter counts in either case.
const KeyRow* FindKeyRow(const KeyMap& keys, KeyMode mode, const Key& key);

// The modes in hand for the context, in lookup order.
std::vector<KeyMode> ModesInHand(const KeyContext& context);

// The rows key has in the modes, in the order they are tried: the key
// file's in mode order, so a key the user gave wins wherever it counts,
// then the defaults in mode order.
std::vector<const KeyRow*> RowsOfKey(const KeyMap& keys, const std::vector<KeyMode>& modes,
                                     const Key& key);

// What a key is called in the help, --keys and the key file: "Alt+Q",
// "F11", "Ctrl+Home", "PgDn", "Enter", "C"; "" for a key without a name.
std::string KeyName(const Key& key);
// The key a name stands for, case aside ("alt+q" is Alt+Q); empty when the
// name is no key's.
Key KeyNamed(const std::string& name);

}  // namespace cellsmith
