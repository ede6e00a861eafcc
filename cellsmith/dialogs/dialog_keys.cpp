/*
 * Turns a key pressed in a dialog into the action it stands for there. A table of default
 * bindings, built on first use, serves both the search by key and the search by command name. The
 * program can install its own lookup and help functions, which are held here for all dialogs; from
 * then on DialogActionOf asks that lookup instead of the table. ShowDialogKeys passes the help
 * request on and tells the dialog whether it has to draw itself again.
 */
#include "cellsmith/dialogs/dialog_keys.h"

#include <cstring>

#include "platform/text/scan_codes.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using D = DialogMode;
using A = DialogAction;

Key Ext(ScanCode code) { return platform::ExtendedKey(code); }
// The cast through uint8_t keeps a character above 127 from becoming a negative number where char
// is signed.
Key Char(char character) { return platform::CharKey(uint8_t(character)); }

// Names start with their dialog's, so that each stays one command in the
// key file; Alt+H is the canvas's "help" in every dialog it is offered in.
std::vector<DialogKeyRow> MakeRows() {
  // Shared by every mode except kKeyHelp, which has no help row because it is the help itself.
  const Key help = Ext(ScanCode::AltH);
  // Letters must be given in upper case, since DialogActionOf raises the typed key before it
  // compares. One key may serve several modes with different meanings: S is kShell in kExitPrompt
  // but kSave in kClosePrompt. Rows of one mode that share a name must also share the action,
  // because a search by name stops at the first of them.
  return {
      {Char('Y'), D::kExitPrompt, A::kYes, "exit-yes", "exit"},
      {kEnterKey, D::kExitPrompt, A::kYes, "exit-yes", "exit"},
      {Char('N'), D::kExitPrompt, A::kNo, "exit-no", "stay in the editor"},
      {kEscKey, D::kExitPrompt, A::kNo, "exit-no", "stay in the editor"},
      {Char('S'), D::kExitPrompt, A::kShell, "exit-shell", "run a shell, then come back"},
      {help, D::kExitPrompt, A::kHelp, "help", "these keys"},

      {Char('S'), D::kClosePrompt, A::kSave, "close-save", "save the art, then close it"},
      {Char('D'), D::kClosePrompt, A::kDiscard, "close-discard", "close it unsaved"},
      {kEscKey, D::kClosePrompt, A::kLeave, "close-cancel", "keep it open"},
      {help, D::kClosePrompt, A::kHelp, "help", "these keys"},

      {kUpKey, D::kColourPicker, A::kUp, "colours-up", "the brackets up a row"},
      {kDownKey, D::kColourPicker, A::kDown, "colours-down", "the brackets down a row"},
      {kLeftKey, D::kColourPicker, A::kLeft, "colours-left", "the brackets left a swatch"},
      {kRightKey, D::kColourPicker, A::kRight, "colours-right", "the brackets right a swatch"},
      {kEnterKey, D::kColourPicker, A::kTake, "colours-take", "take the swatch in brackets"},
      {kEscKey, D::kColourPicker, A::kLeave, "colours-back",
       "keep the colour the step started with"},
      {help, D::kColourPicker, A::kHelp, "help", "these keys"},

      {kUpKey, D::kOptions, A::kUp, "options-up", "the other option"},
      {kDownKey, D::kOptions, A::kDown, "options-down", "the other option"},
      {kLeftKey, D::kOptions, A::kSwitch, "options-switch", "the option on or off"},
      {kRightKey, D::kOptions, A::kSwitch, "options-switch", "the option on or off"},
      {kEnterKey, D::kOptions, A::kLeave, "options-close", "close the options"},
      {kEscKey, D::kOptions, A::kLeave, "options-close", "close the options"},
      {help, D::kOptions, A::kHelp, "help", "these keys"},

      {kUpKey, D::kFileMenu, A::kUp, "file-menu-up", "the item above"},
      {kDownKey, D::kFileMenu, A::kDown, "file-menu-down", "the item below"},
      {kEnterKey, D::kFileMenu, A::kTake, "file-menu-take", "carry out the item"},
      {kEscKey, D::kFileMenu, A::kLeave, "file-menu-close", "close the menu"},
      {help, D::kFileMenu, A::kHelp, "help", "these keys"},

      {Char('B'), D::kSaveFormat, A::kBinary, "save-binary", "save as Binary"},
      {Char('I'), D::kSaveFormat, A::kAscii, "save-ascii", "save as ASCII"},
      {Char('A'), D::kSaveFormat, A::kAnsi, "save-ansi", "save as ANSI"},
      {Char('T'), D::kSaveFormat, A::kTheDraw, "save-thedraw", "save as TheDraw"},
      {Char('X'), D::kSaveFormat, A::kXBin, "save-xbin", "save as XBin"},
      {Char('U'), D::kSaveFormat, A::kUtf8Ansi, "save-utf8-ansi", "save a UTF-8 ANSI copy"},
      {Char('P'), D::kSaveFormat, A::kProject, "save-project",
       "save as a project (layers, frames, every step)"},
      {kEnterKey, D::kSaveFormat, A::kTake, "save-proposed", "save in the format proposed"},
      {kEscKey, D::kSaveFormat, A::kLeave, "save-cancel", "save nothing"},
      {help, D::kSaveFormat, A::kHelp, "help", "these keys"},

      {kUpKey, D::kFileBrowser, A::kUp, "browse-up", "the file above"},
      {kDownKey, D::kFileBrowser, A::kDown, "browse-down", "the file below"},
      {kLeftKey, D::kFileBrowser, A::kLeft, "browse-left", "the file to the left"},
      {kRightKey, D::kFileBrowser, A::kRight, "browse-right", "the file to the right"},
      {Ext(ScanCode::PgUp), D::kFileBrowser, A::kPageUp, "browse-page-up", "the page before"},
      {Ext(ScanCode::PgDn), D::kFileBrowser, A::kPageDown, "browse-page-down", "the page after"},
      {kEnterKey, D::kFileBrowser, A::kTake, "browse-take", "take the highlighted file"},
      {kEscKey, D::kFileBrowser, A::kLeave, "browse-cancel", "take none"},
      {Char('P'), D::kFileBrowser, A::kPath, "browse-path", "another folder"},
      {Char('M'), D::kFileBrowser, A::kFilespec, "browse-filespec", "another file pattern"},
      {help, D::kFileBrowser, A::kHelp, "help", "these keys"},

      {Ext(ScanCode::PgDn), D::kKeyHelp, A::kForward, "help-forward", "the next page"},
      {Char(' '), D::kKeyHelp, A::kForward, "help-forward", "the next page"},
      {kDownKey, D::kKeyHelp, A::kForward, "help-forward", "the next page"},
      {kRightKey, D::kKeyHelp, A::kForward, "help-forward", "the next page"},
      {Ext(ScanCode::PgUp), D::kKeyHelp, A::kBack, "help-back", "the page before"},
      {kUpKey, D::kKeyHelp, A::kBack, "help-back", "the page before"},
      {kLeftKey, D::kKeyHelp, A::kBack, "help-back", "the page before"},
      {kEscKey, D::kKeyHelp, A::kLeave, "help-close", "close the key help"},
      {kEnterKey, D::kKeyHelp, A::kLeave, "help-close", "close the key help"},
  };
}

// A static inside the function is made at the first call, so it exists even if another file's
// start-up code installs the keys. It stays empty until InstallDialogKeys fills it.
DialogKeyLookup& Lookup() {
  static DialogKeyLookup lookup;
  return lookup;
}

DialogKeyHelp& Help() {
  static DialogKeyHelp help;
  return help;
}

}  // namespace

// The table is built once and never changed, so callers may keep the reference and the rows'
// addresses.
const std::vector<DialogKeyRow>& DialogKeyRows() {
  static const std::vector<DialogKeyRow> rows = MakeRows();
  return rows;
}

// The mode has to match as well as the name, since "help" stands in seven modes. The names are
// compared as text, not by pointer, so name may come from anywhere but must not be null.
DialogAction DialogActionNamed(DialogMode mode, const char* name) {
  for (const DialogKeyRow& row : DialogKeyRows()) {
    if (row.mode == mode && std::strcmp(row.name, name) == 0) return row.action;
  }
  return DialogAction::kNone;
}

// Replaces both functions at once; passing empty ones brings back the default table and turns the
// help off.
void InstallDialogKeys(DialogKeyLookup lookup, DialogKeyHelp help) {
  Lookup() = std::move(lookup);
  Help() = std::move(help);
}

// An installed lookup has the last word: it gets the key as typed, and its kNone is returned
// without a search of the defaults. Without one, the key is raised to upper case and the first row
// that fits both mode and key wins, so 's' in kClosePrompt becomes 'S' and gives kSave.
DialogAction DialogActionOf(DialogMode mode, const Key& key) {
  if (Lookup()) return Lookup()(mode, key);
  Key sought = UpperCaseKey(key);
  for (const DialogKeyRow& row : DialogKeyRows()) {
    if (row.mode == mode && row.key == sought) return row.action;
  }
  return DialogAction::kNone;
}

// False means nothing was drawn and the dialog still stands on the screen, so the callers redraw
// only on true.
bool ShowDialogKeys(DialogMode mode, const Document& document, const EditSession& session) {
  if (!Help()) return false;
  Help()(mode, document, session);
  return true;
}

}  // namespace cellsmith
