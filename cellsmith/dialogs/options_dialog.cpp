/*
 * Runs the box that switches iCE colour and the status line, applying each switch at once rather
 * than on closing. The loop prints both items, waits for a key and acts on it; it works on
 * references into the document and the session, so the next pass shows the new state. Leaving
 * undoes nothing: it ends the loop, and the closing repaint follows.
 */
#include <string>

#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialog_keys.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/status_line.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

constexpr int kOptionItems = 2;

struct OptionItem {
  int row;  // 1-based
  int column;
  const char* label;
};

constexpr OptionItem kOptionItem[kOptionItems] = {
    {19, 59, "iCEColor    : "},
    {20, 59, "Status Line : "},
};

void PrintOptionItem(int item, int16_t iceColor, int16_t statusLine) {
  const OptionItem& at = kOptionItem[item];
  PlaceTextCursor(at.row, at.column);
  PrintText(std::string(at.label) + OnOffText(item == 0 ? iceColor : statusLine));
}

}  // namespace

void OptionsDialog(Document& document, EditSession& session) {
  int16_t& iceColor = document.iceColor;
  int16_t& statusLine = session.statusLine;
  int selection = 0;
  for (bool framed = false;;) {
    // The frame is drawn again only when ShowDialogKeys returned true; after other keys the items
    // are simply printed over themselves.
    if (!framed) DrawDialogFrame(55, 15, "Options:", "Alt+O", 25, 8);
    framed = true;
    SetTextColour(2);
    HidePointer();
    for (int item = 0; item < kOptionItems; ++item) PrintOptionItem(item, iceColor, statusLine);
    SetTextColour(10);
    // The selected item is printed a second time over its first copy, in colour 10, so a moved
    // selection needs no erasing.
    PrintOptionItem(selection, iceColor, statusLine);
    ShowPointer();
    DialogAction action = DialogActionOf(DialogMode::kOptions, WaitForKey());
    if (action == DialogAction::kLeave) break;
    if (action == DialogAction::kHelp)
      framed = !ShowDialogKeys(DialogMode::kOptions, document, session);
    if (action == DialogAction::kSwitch) {
      if (selection == 0) {
        ToggleIceColour(iceColor);
        ShowDocumentLook(document);
      }
      if (selection == 1) ToggleStatusLine(document, session);
    }
    // With two items both arrows move to the other one.
    if (action == DialogAction::kUp || action == DialogAction::kDown)
      selection = (selection + 1) % kOptionItems;
  }
  RepaintViewport(document, session);
}

// The complement swaps 0 and -1, so the flag must hold one of these two: ~1 is -2, which still
// counts as on.
void ToggleIceColour(int16_t& iceColor) { iceColor = int16_t(~iceColor); }

void ToggleStatusLine(const Document& document, EditSession& session) {
  int16_t& statusLine = session.statusLine;
  // Flipped before ViewLastRow is asked, so that both branches size the viewport for the new
  // state.
  statusLine = int16_t(~statusLine);
  if (statusLine == 0) {
    // The panel's rows stay as they are until the dialog's closing repaint,
    // which now covers every row.
    ResizeViewport(document, session, ViewLastRow(statusLine));
    return;
  }
  ResizeViewport(document, session, ViewLastRow(statusLine));
  StatusDigits digits = StatusDigitsFor(document.canvas);
  DrawStatusFrame(statusLine, digits);
  // The file-name field stays blank until the main loop's next refresh.
  UpdateStatusLine(document.iceColor, statusLine, session.cursor.column, session.cursor.line,
                   int16_t(session.foreground + session.bright + session.blink), session.background,
                   "", session.characterSet, digits);
  PlaceTextCursor(kKeep, kKeep, 0);
}

}  // namespace cellsmith
