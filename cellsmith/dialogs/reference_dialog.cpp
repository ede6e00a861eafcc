#include "cellsmith/dialogs/reference_dialog.h"

#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/input_field.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

// The box and its rows (1-based): the label, the field, a line for a note.
constexpr int kBoxX = 6;
constexpr int kBoxY = 6;
constexpr int kBoxW = 68;
constexpr int kBoxH = 8;
constexpr int kLabelRow = 8;
constexpr int kFieldRow = 9;
constexpr int kNoteRow = 11;
constexpr int kTextColumn = 10;
constexpr int kPlaces = kBoxW - 8;
// Long enough for any path a user types; the field scrolls.
constexpr int kLongestPath = 1024;

}  // namespace

std::string ReferenceDialog(const Document& document, const EditSession& session,
                            const std::string& path, const std::string& note) {
  DrawDialogFrame(kBoxX, kBoxY, "Picture to draw over:", "Alt+G", kBoxW, kBoxH);
  PrintAt(kLabelRow, kTextColumn, "A PNG file (it is shown, never saved into the art):", 2, 0);
  std::string shown = note.substr(0, kPlaces);
  PrintAt(kNoteRow, kTextColumn, shown, 12, 0);
  std::string typed = InputField(kTextColumn, kFieldRow, kFieldGlyph, kLongestPath, "", 10, 0, 15,
                                 0, path, kPlaces);
  RepaintViewport(document, session);
  return typed;
}

}  // namespace cellsmith
