/*
 * Runs the File menu as a loop of drawing the items, waiting for a key and acting on it.
 * DialogActionOf turns the key into an action, and CarryOut runs at most once, because taking an
 * item ends the loop. However the menu is left, the viewport is repainted last.
 */
#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialog_keys.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

constexpr int kItems = 5;

// Item 2 is highlighted as "Save" alone: its dots stay in the normal colour.
const struct {
  const char* label;
  const char* highlighted;
} kMenu[kItems] = {
    {"New", "New"},   {"Load...", "Load..."}, {"Save...", "Save"}, {"Save As...", "Save As..."},
    {"Exit", "Exit"},
};

void DrawItems(int selection) {
  SetTextColour(2);
  HidePointer();
  for (int item = 0; item < kItems; ++item) {
    PlaceTextCursor(4 + item, 5);
    PrintText(kMenu[item].label);
  }
  // The chosen item is printed over its normal copy. The loop above has already put the item
  // chosen before back in colour 2, so nothing needs erasing.
  SetTextColour(10);
  PlaceTextCursor(4 + selection, 5);
  PrintText(kMenu[selection].highlighted);
  ShowPointer();
}

void CarryOut(int item, Document& document, EditSession& session) {
  switch (item) {
    case 0: NewCanvas(document); break;
    case 1: LoadDialog(document, session); break;
    case 2:
    case 3: SaveDialog(document, session); break;
    default: break;
  }
}

}  // namespace

void FileMenu(Document& document, EditSession& session) {
  int selection = 0;
  for (bool framed = false;;) {
    if (!framed) DrawDialogFrame(1, 1, "File Menu", "Alt+F", 25, 10);
    framed = true;
    DrawItems(selection);
    DialogAction action = DialogActionOf(DialogMode::kFileMenu, WaitForKey());
    if (action == DialogAction::kTake) {
      CarryOut(selection, document, session);
      break;
    }
    if (action == DialogAction::kLeave) break;
    // A true result has the frame drawn again on the next pass, since DrawItems paints the item
    // rows alone.
    if (action == DialogAction::kHelp)
      framed = !ShowDialogKeys(DialogMode::kFileMenu, document, session);
    // Adding kItems - 1 keeps the remainder from going negative: up from item 0 gives 4 % 5 = 4,
    // the last item.
    if (action == DialogAction::kUp) selection = (selection + kItems - 1) % kItems;
    if (action == DialogAction::kDown) selection = (selection + 1) % kItems;
  }
  RepaintViewport(document, session);
}

}  // namespace cellsmith
