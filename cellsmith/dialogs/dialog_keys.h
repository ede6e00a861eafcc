#pragma once
#include <functional>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/keys.h"

// The keys of the dialogs that answer through the key map: each dialog asks
// what a key stands for and compares that, never the key itself.
namespace cellsmith {

enum class DialogMode {
  kExitPrompt,    // Alt+X
  kClosePrompt,   // Alt+W over unsaved art
  kColourPicker,  // Alt+C, either step
  kOptions,       // Alt+O
  kFileMenu,      // Alt+F
  kSaveFormat,    // the save dialog's first step
  kFileBrowser,   // the load dialog's list, and Alt+M's
  kKeyHelp,       // Alt+H's pages
};

// What a dialog key can mean; each dialog answers to a few of them.
enum class DialogAction {
  kNone,
  kUp,
  kDown,
  kLeft,
  kRight,
  kPageUp,
  kPageDown,
  kTake,   // Enter: the item, the swatch, the file, the proposal
  kLeave,  // Esc: close, cancel, go back
  kHelp,   // show this dialog's keys
  kYes,
  kNo,
  kShell,
  kSave,
  kDiscard,
  kSwitch,  // an option on or off
  kBinary,
  kAscii,
  kAnsi,
  kTheDraw,
  kXBin,
  kUtf8Ansi,
  kProject,
  kPath,
  kFilespec,
  kForward,  // the next page of the key help
  kBack,
};

// One default binding of a dialog: the key map takes these as its rows
// for the dialogs' modes, so a key file can add keys to them by name.
struct DialogKeyRow {
  Key key;
  DialogMode mode;
  DialogAction action;
  const char* name;
  const char* description;
};

const std::vector<DialogKeyRow>& DialogKeyRows();

// The action a command name has in mode, or kNone.
DialogAction DialogActionNamed(DialogMode mode, const char* name);

// What the editor's key map says, set by the program; empty ones leave the
// defaults (a dialog run alone answers to DialogKeyRows and shows no help).
using DialogKeyLookup = std::function<DialogAction(DialogMode mode, const Key& key)>;
using DialogKeyHelp =
    std::function<void(DialogMode mode, const Document& document, const EditSession& session)>;
void InstallDialogKeys(DialogKeyLookup lookup, DialogKeyHelp help);

// What key means in mode; a letter counts in either case.
DialogAction DialogActionOf(DialogMode mode, const Key& key);

// The mode's keys in the key help over the dialog; true when they were
// shown, and the dialog, repainted away, draws itself again.
bool ShowDialogKeys(DialogMode mode, const Document& document, const EditSession& session);

}  // namespace cellsmith
