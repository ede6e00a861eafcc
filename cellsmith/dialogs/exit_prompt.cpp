#include <optional>
#include <vector>

#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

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
    SetTextColour(i % 2 == 0 ? 2 : 10);
    PrintText(pieces[i]);
  }
  ShowPointer();
}

void DrawPrompt(const std::string& title, const std::string& hotKey, const std::string& note) {
  DrawDialogFrame(kBoxX, kBoxY, title, hotKey, kBoxW, note.empty() ? kBoxH : kBoxH + 1);
  if (note.empty()) return;
  std::string shown = note.substr(0, kBoxW - 6);
  PlaceTextCursor(8, kBoxX + 3 + (kBoxW - 6 - int(shown.size())) / 2);
  HidePointer();
  SetTextColour(2, 0);
  PrintText(shown);
  ShowPointer();
}

// Letters a-z only; every other key stays as it is.
Key UpperCase(Key key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = char(key[0] - 'a' + 'A');
  return key;
}

int ExitAnswer(const Key& key) {
  if (key == "Y" || key == kEnterKey) return kExit;
  if (key == "N" || key == kEscKey) return kStay;
  if (key == "S") return kShell;
  return -1;
}

}  // namespace

int ExitPrompt(const Document& document, const EditSession& session, const std::string& note) {
  DrawPrompt("Exit:", "Alt+X", note);
  PrintChoices(33, {"Exit (", "Y", "es/", "N", "o/", "S", "hell)"});
  int answer = -1;
  while (answer < 0) answer = ExitAnswer(UpperCase(WaitForKey()));
  RepaintViewport(document, session);
  return answer;
}

CloseAnswer ClosePrompt(const Document& document, const EditSession& session,
                        const std::string& note) {
  DrawPrompt("Close:", "Alt+W", note);
  PrintChoices(28, {"", "S", "ave, ", "D", "iscard or Cancel (", "Esc", ")"});
  std::optional<CloseAnswer> answer;
  while (!answer) {
    Key key = UpperCase(WaitForKey());
    if (key == "S") answer = CloseAnswer::kSave;
    if (key == "D") answer = CloseAnswer::kDiscard;
    if (key == kEscKey) answer = CloseAnswer::kCancel;
  }
  RepaintViewport(document, session);
  return *answer;
}

}  // namespace cellsmith
