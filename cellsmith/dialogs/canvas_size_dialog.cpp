/*
 * Lets the user type a new canvas width and height in a framed box and hands back the pair only
 * when both are in range. CanvasSizeDialog draws the frame and labels, then reads both fields in
 * rounds, with SizeValue judging each text and PrintNote saying what was wrong. Either way out
 * ends in one repaint of the viewport.
 */
#include "cellsmith/dialogs/canvas_size_dialog.h"

#include <string>

#include "cellsmith/art/canvas.h"
#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/input_field.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

constexpr char kPlaceMark = char(254);  // a small square for each place, as in the save dialog

// The box and its rows (1-based): the two fields, then the line for a note.
constexpr int kBoxX = 21;
constexpr int kBoxY = 4;
constexpr int kBoxW = 38;
constexpr int kBoxH = 8;
constexpr int kFirstRow = 7;
constexpr int kNoteRow = 9;
constexpr int kLabelColumn = 25;
// Both labels are 19 characters long, so 25 + 19 = 44; a label of another length moves this
// column.
constexpr int kFieldColumn = 44;  // just after the labels

struct SizeField {
  const char* label;
  int high;
  int digits;
};

const SizeField kFields[] = {
    {"Width  (1-1000)  : ", kMaxCanvasColumns, 4},
    {"Height (1-10000) : ", kMaxCanvasLines, 5},
};

void PrintNote(const std::string& note) {
  constexpr int kPlaces = kBoxW - 8;
  // Padding to all 30 places wipes whatever a longer earlier note left behind.
  std::string shown = note.substr(0, kPlaces);
  PrintAt(kNoteRow, kLabelColumn, shown + std::string(size_t(kPlaces) - shown.size(), ' '), 10, 0);
}

}  // namespace

int SizeValue(const std::string& text, int low, int high) {
  // Five digits at most keep the sum at 99999 or less, so it can't overflow an int.
  if (text.empty() || text.size() > 5) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value >= low && value <= high ? value : -1;
}

bool CanvasSizeDialog(const Document& document, const EditSession& session, CanvasSize& size) {
  DrawDialogFrame(kBoxX, kBoxY, "Canvas size:", "Alt+E", kBoxW, kBoxH);
  std::string texts[] = {std::to_string(document.canvas.columns),
                         std::to_string(document.canvas.lines)};
  for (int i = 0; i < 2; ++i) {
    int16_t row = int16_t(kFirstRow - 1 + i);  // 0-based here
    int16_t column = kLabelColumn - 1;
    WriteTextAt(kFields[i].label + std::string(size_t(kFields[i].digits), kPlaceMark), row, column,
                2, 0);
    PrintAt(kFirstRow + i, kFieldColumn, texts[i], 10, 0);
  }
  bool taken = false;
  for (bool asking = true; asking;) {
    int values[2] = {-1, -1};
    int i = 0;
    for (; i < 2; ++i) {
      std::string typed = InputField(kFieldColumn, kFirstRow + i, kFieldGlyph, kFields[i].digits,
                                     "", 10, 0, 15, 0, texts[i]);
      if (typed == kEscText) break;
      // Kept even when out of range, so the next round starts from what was typed.
      texts[i] = typed;
      values[i] = SizeValue(typed, 1, kFields[i].high);
    }
    // Esc in either field leaves i below 2, and size is not touched.
    if (i < 2) break;
    if (values[0] > 0 && values[1] > 0) {
      size = {values[0], values[1]};
      taken = true;
      asking = false;
    } else {
      // When both are wrong, only the width is named.
      PrintNote(values[0] < 0 ? "The width is 1 to 1000" : "The height is 1 to 10000");
    }
  }
  RepaintViewport(document, session);
  return taken;
}

}  // namespace cellsmith
