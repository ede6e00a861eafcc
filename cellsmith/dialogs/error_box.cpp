/*
 * Shows one line of error text, centred in a small box, until a key is pressed, then repaints the
 * viewport.
 */
#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

// Where the Exit prompt stands: the error box takes its place and its size.
constexpr int kBoxX = 23;
constexpr int kBoxY = 4;
constexpr int kBoxW = 39;
constexpr int kBoxH = 6;
constexpr int kContentWidth = kBoxW - 6;

}  // namespace

void ShowErrorBox(const Document& document, const EditSession& session, const std::string& text) {
  DrawDialogFrame(kBoxX, kBoxY, "Error:", "", kBoxW, kBoxH);
  // Cut to the 33 columns between the bevels, which also keeps the margin below from going
  // negative. A text of 20 starts at 23 + 3 + 13 / 2 = 32.
  std::string shown = text.substr(0, kContentWidth);
  int column = kBoxX + 3 + (kContentWidth - int(shown.size())) / 2;
  PlaceTextCursor(kBoxY + 3, column);
  HidePointer();
  SetTextColour(10, 0);
  PrintText(shown);
  ShowPointer();
  // The key only closes the box; its value is dropped.
  WaitForKey();
  RepaintViewport(document, session);
}

}  // namespace cellsmith
