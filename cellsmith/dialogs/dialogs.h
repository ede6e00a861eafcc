#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/edit/keys.h"

// Every dialog repaints the session's viewport of the document before it
// returns; nothing under a dialog is saved. While one waits for a key the
// editor's pass goes on beneath it (screen/dialog_cover.h): its frame says
// where it stands.
namespace cellsmith {

// Exit prompt (Alt+X): 0 exit, 1 stay, 2 run the shell. A note (unsaved
// changes) takes a line of its own under the choices.
int ExitPrompt(const Document& document, const EditSession& session, const std::string& note = "");

// Alt+W's question over unsaved art, Save, Discard or Cancel (S, D, Esc),
// with the same kind of note.
enum class CloseAnswer { kSave, kDiscard, kCancel };
CloseAnswer ClosePrompt(const Document& document, const EditSession& session,
                        const std::string& note);

// Shows an error text in a dialog box titled "Error:" and waits for any key.
// Every error the editor reports goes here.
void ShowErrorBox(const Document& document, const EditSession& session, const std::string& text);

// Colour picker (Alt+C): the session's colour; the document's iCE colour is only read.
void ColourPicker(const Document& document, EditSession& session);

// Options dialog (Alt+O): the document's iCE colour, the session's status line.
void OptionsDialog(Document& document, EditSession& session);
// The flag only; the display follows where the document's look is shown.
void ToggleIceColour(int16_t& iceColor);
void ToggleStatusLine(const Document& document, EditSession& session);

// What a key did in a dialog whose keys are the key map's.
enum class DialogKeyOutcome { kNone, kStays, kCloses };
using DialogKeys = std::function<DialogKeyOutcome(const Key& key)>;

// The name of the key that carries out a command (by its key map name)
// in a dialog; "" for none.
using DialogKeyNames = std::function<std::string(const char* command)>;

// Draw dialog (Alt+D): keys carries out the dialog's key (a tool's letter
// chooses it and closes the dialog; H, N and M flip half-block pixels,
// filled shapes and the mirror); Esc and Enter close it. Each line shows
// the key keyNames gives its command, else its own letter.
void DrawDialog(Document& document, EditSession& session, const DialogKeys& keys,
                const DialogKeyNames& keyNames = {});

// One line of the key help: a key's name and what it does.
struct KeyHelpLine {
  std::string key;
  std::string description;
};

// Key help (Alt+H): the lines in a dialog over the viewport, a page at a
// time when they do not fit (PgDn, Space, Down or Right forward, PgUp, Up
// or Left back); Esc or Enter closes it.
void KeyHelpDialog(const Document& document, const EditSession& session, const std::string& title,
                   const std::vector<KeyHelpLine>& lines);

// File menu (Alt+F): New, load and save of the document in hand.
void FileMenu(Document& document, EditSession& session);

}  // namespace cellsmith
