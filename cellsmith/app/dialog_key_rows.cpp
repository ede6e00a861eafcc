/*
 * Lets the dialogs take their keys from the key map. The dialogs' default keys become rows filed
 * under the mode paired with each dialog; a key is later looked up under that mode, and the name
 * of the row found is turned into the dialog's action. DialogKeysFromMap hands this lookup and the
 * help display to the dialogs.
 */
#include "cellsmith/app/dialog_key_rows.h"

#include "cellsmith/app/key_help.h"

namespace cellsmith {
namespace {

using D = DialogMode;
using M = KeyMode;

// A dialog's row is never carried out by the pass: the dialog asks what its
// key stands for and does that itself.
Shown ReadByTheDialog(KeyContext&) { return Shown::kPassOn; }

struct ModePair {
  DialogMode dialog;
  KeyMode mode;
};

// Read in both directions, so a new dialog mode needs its pair here; without one its keys would
// land among key help's.
constexpr ModePair kModes[] = {
    {D::kExitPrompt, M::kExitPrompt},     {D::kClosePrompt, M::kClosePrompt},
    {D::kColourPicker, M::kColourPicker}, {D::kOptions, M::kOptions},
    {D::kFileMenu, M::kFileMenu},         {D::kSaveFormat, M::kSaveFormat},
    {D::kFileBrowser, M::kFileBrowser},   {D::kKeyHelp, M::kKeyHelp},
};

}  // namespace

KeyMode KeyModeOfDialog(DialogMode dialog) {
  for (const ModePair& pair : kModes) {
    if (pair.dialog == dialog) return pair.mode;
  }
  return M::kKeyHelp;  // every dialog mode has its pair above
}

bool IsDialogMode(KeyMode mode) {
  for (const ModePair& pair : kModes) {
    if (pair.mode == mode) return true;
  }
  return false;
}

void AddDialogKeyRows(std::vector<KeyRow>& rows) {
  for (const DialogKeyRow& row : DialogKeyRows()) {
    rows.push_back(
        {row.key, KeyModeOfDialog(row.mode), ReadByTheDialog, row.name, row.description});
  }
}

DialogAction DialogActionInMap(const KeyMap& keys, DialogMode dialog, const Key& key) {
  const KeyRow* row = FindKeyRow(keys, KeyModeOfDialog(dialog), key);
  return row == nullptr ? DialogAction::kNone : DialogActionNamed(dialog, row->name);
}

DialogKeysFromMap::DialogKeysFromMap(const KeyMap& keys) {
  // Both callbacks hold the map by reference, so it must outlive this object.
  InstallDialogKeys(
      [&keys](DialogMode dialog, const Key& key) { return DialogActionInMap(keys, dialog, key); },
      [&keys](DialogMode dialog, const Document& document, const EditSession& session) {
        KeyMode mode = KeyModeOfDialog(dialog);
        KeyHelpDialog(document, session, DialogKeyHelpTitle(mode), DialogKeyHelpLines(keys, mode));
      });
}

DialogKeysFromMap::~DialogKeysFromMap() { InstallDialogKeys(nullptr, nullptr); }

}  // namespace cellsmith
