/*
 * Asks the two questions that come before leaving the editor or closing art, and waits until one
 * of the offered answers is given. Both prompts share DrawPrompt for the box and note and
 * PrintChoices for the line of hot letters. Keys go through DialogActionOf, so the prompts compare
 * actions and never keys. Each repaints the viewport before it returns.
 */
#include <optional>
#include <vector>

#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialog_keys.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

// These are the numbers ExitPrompt returns to its callers; all are 0 or more, which leaves -1 free
// for "no answer yet".
constexpr int kExit = 0;
constexpr int kStay = 1;
constexpr int kShell = 2;

// Where the Exit prompt stands; a note makes it one row taller.
constexpr int kBoxX = 23;
constexpr int kBoxY = 4;
constexpr int kBoxW = 39;
constexpr int kBoxH = 6;

// Pieces alternate between the text and its hot letters.
void PrintChoices(int column, const std::vector<const char*>& pieces) {
  PlaceTextCursor(7, column);
  HidePointer();
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Even pieces are plain and odd ones bright, so a line that opens with a hot letter needs an
    // empty first piece, as in DrawClosePrompt.
    SetTextColour(i % 2 == 0 ? 2 : 10);
    PrintText(pieces[i]);
  }
  ShowPointer();
}

void DrawPrompt(const std::string& title, const std::string& hotKey, const std::string& note) {
  DrawDialogFrame(kBoxX, kBoxY, title, hotKey, kBoxW, note.empty() ? kBoxH : kBoxH + 1);
  if (note.empty()) return;
  std::string shown = note.substr(0, kBoxW - 6);
  // Row 8 lies just under the choices on row 7 and is free only because the box grew by a row.
  PlaceTextCursor(8, kBoxX + 3 + (kBoxW - 6 - int(shown.size())) / 2);
  HidePointer();
  SetTextColour(2, 0);
  PrintText(shown);
  ShowPointer();
}

void DrawExitPrompt(const std::string& note) {
  DrawPrompt("Exit:", "Alt+X", note);
  PrintChoices(33, {"Exit (", "Y", "es/", "N", "o/", "S", "hell)"});
}

void DrawClosePrompt(const std::string& note) {
  DrawPrompt("Close:", "Alt+W", note);
  // The 29 characters from column 28 end at 56, centred in a box from 23 to 61; new wording needs
  // a new column.
  PrintChoices(28, {"", "S", "ave, ", "D", "iscard or Cancel (", "Esc", ")"});
}

}  // namespace

int ExitPrompt(const Document& document, const EditSession& session, const std::string& note) {
  DrawExitPrompt(note);
  int answer = -1;
  while (answer < 0) {
    DialogAction action = DialogActionOf(DialogMode::kExitPrompt, WaitForKey());
    if (action == DialogAction::kYes) answer = kExit;
    if (action == DialogAction::kNo) answer = kStay;
    if (action == DialogAction::kShell) answer = kShell;
    // The key help paints over the prompt, so it is drawn again, note included, before the next
    // key.
    if (action == DialogAction::kHelp &&
        ShowDialogKeys(DialogMode::kExitPrompt, document, session)) {
      DrawExitPrompt(note);
    }
  }
  RepaintViewport(document, session);
  return answer;
}

CloseAnswer ClosePrompt(const Document& document, const EditSession& session,
                        const std::string& note) {
  DrawClosePrompt(note);
  // Every CloseAnswer is a real answer, so an empty optional stands for none yet.
  std::optional<CloseAnswer> answer;
  while (!answer) {
    DialogAction action = DialogActionOf(DialogMode::kClosePrompt, WaitForKey());
    if (action == DialogAction::kSave) answer = CloseAnswer::kSave;
    if (action == DialogAction::kDiscard) answer = CloseAnswer::kDiscard;
    if (action == DialogAction::kLeave) answer = CloseAnswer::kCancel;
    if (action == DialogAction::kHelp &&
        ShowDialogKeys(DialogMode::kClosePrompt, document, session)) {
      DrawClosePrompt(note);
    }
  }
  RepaintViewport(document, session);
  return *answer;
}

}  // namespace cellsmith
