#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/console.h"
#include "cellsmith/core/keys.h"
#include "cellsmith/core/pointer.h"
#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialogs.h"

namespace cellsmith {
namespace {

constexpr int kExit = 0;
constexpr int kStay = 1;
constexpr int kShell = 2;

void PrintExitChoices() {
  PlaceTextCursor(7, 33);
  HidePointer();
  const char* pieces[] = {"Exit (", "Y", "es/", "N", "o/", "S", "hell)"};
  for (int i = 0; i < 7; ++i) {
    SetTextColour(i % 2 == 0 ? 2 : 10);
    PrintText(pieces[i]);
  }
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

int ExitPrompt(const Document& document, const EditSession& session) {
  DrawDialogFrame(23, 4, "Exit:", "Alt+X", 39, 6);
  PrintExitChoices();
  int answer = -1;
  while (answer < 0) answer = ExitAnswer(UpperCase(WaitForKey()));
  RepaintViewport(document, session);
  return answer;
}

}  // namespace cellsmith
