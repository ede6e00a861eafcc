#pragma once
#include <vector>

#include "cellsmith/app/key_map.h"
#include "cellsmith/dialogs/dialog_keys.h"

namespace cellsmith {

// The key map's mode for a dialog's keys, and whether a mode is one.
KeyMode KeyModeOfDialog(DialogMode mode);
bool IsDialogMode(KeyMode mode);

// The dialogs' default keys as rows of the map, after the rows given.
void AddDialogKeyRows(std::vector<KeyRow>& rows);

// What a dialog key stands for in keys: the row it reaches in the dialog's
// mode, by its command's name.
DialogAction DialogActionInMap(const KeyMap& keys, DialogMode mode, const Key& key);

// While one lives the dialogs answer to keys, and Alt+H in one of them
// shows its keys as keys has them.
struct DialogKeysFromMap {
  explicit DialogKeysFromMap(const KeyMap& keys);
  ~DialogKeysFromMap();
  DialogKeysFromMap(const DialogKeysFromMap&) = delete;
  DialogKeysFromMap& operator=(const DialogKeysFromMap&) = delete;
};

}  // namespace cellsmith
