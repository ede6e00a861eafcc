#include "cellsmith/dialogs/sauce_dialog.h"

#include <string>

#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/input_field.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

constexpr char kPlaceMark = char(254);  // a small square for each place, as in the save dialog

struct SauceField {
  const char* label;
  int maxLength;
};

// Rows 7-9 (1-based) of the box; the fields start at column 26.
constexpr int kFirstRow = 7;
constexpr int kLabelColumn = 17;
constexpr int kFieldColumn = 26;
const SauceField kFields[] = {
    {"Title  : ", int(kSauceTitleBytes)},
    {"Author : ", int(kSauceAuthorBytes)},
    {"Group  : ", int(kSauceGroupBytes)},
};
constexpr int kFieldCount = 3;

}  // namespace

void SauceDialog(Document& document, const EditSession& session) {
  SauceRecord& sauce = document.sauce;
  bool& hasSauce = document.hasSauce;
  DrawDialogFrame(12, 4, "SAUCE:", "Alt+T", 56, 8);
  for (int i = 0; i < kFieldCount; ++i) {
    int16_t row = int16_t(kFirstRow - 1 + i);  // 0-based here
    int16_t column = kLabelColumn - 1;
    WriteTextAt(kFields[i].label + std::string(size_t(kFields[i].maxLength), kPlaceMark), row,
                column, 2, 0);
  }
  std::string* texts[kFieldCount] = {&sauce.title, &sauce.author, &sauce.group};
  // All three are shown from the start, not only the field being typed in.
  for (int i = 0; i < kFieldCount; ++i) PrintAt(kFirstRow + i, kFieldColumn, *texts[i], 10, 0);
  std::string typed[kFieldCount];
  bool kept = true;
  for (int i = 0; i < kFieldCount && kept; ++i) {
    typed[i] = InputField(kFieldColumn, kFirstRow + i, kFieldGlyph, kFields[i].maxLength, "", 10, 0,
                          15, 0, *texts[i]);
    kept = typed[i] != kEscText;
  }
  if (kept) {
    for (int i = 0; i < kFieldCount; ++i) {
      *texts[i] = typed[i];
      if (!typed[i].empty()) hasSauce = true;
    }
  }
  RepaintViewport(document, session);
}

}  // namespace cellsmith
