#include <algorithm>
#include <string>

#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialog_keys.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/screen_fit.h"
#include "cellsmith/screen/status_line.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

constexpr int kLeft = 3;  // 1-based, as the console counts
constexpr int kTop = 1;
constexpr int kWidth = 76;
// Above the lines: the frame's title rows and a row for the page; below
// them the frame's two rows.
constexpr int kRowsAround = 6;
constexpr int kSmallest = kRowsAround + 1;
constexpr int kLeastKeyWidth = 14;
constexpr int kMostKeyWidth = 30;
constexpr int kTextWidth = kWidth - 8;

std::string Fitted(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// The key column fits the longest key, within bounds.
int KeyWidth(const std::vector<KeyHelpLine>& lines) {
  int width = kLeastKeyWidth;
  for (const KeyHelpLine& line : lines) width = std::max(width, int(line.key.size()) + 2);
  return std::min(width, kMostKeyWidth);
}

// A text too long for its column goes on under it, broken between words.
std::vector<KeyHelpLine> Wrapped(const std::vector<KeyHelpLine>& lines, int keyWidth) {
  size_t width = size_t(kTextWidth - keyWidth);
  std::vector<KeyHelpLine> rows;
  for (KeyHelpLine line : lines) {
    while (line.description.size() > width) {
      size_t cut = line.description.rfind(' ', width);
      if (cut == std::string::npos || cut == 0) cut = width;
      rows.push_back({line.key, line.description.substr(0, cut)});
      line.key.clear();
      size_t rest = line.description.find_first_not_of(' ', cut);
      line.description = rest == std::string::npos ? "" : line.description.substr(rest);
    }
    rows.push_back(line);
  }
  return rows;
}

void ShowPage(const std::vector<KeyHelpLine>& lines, int keyWidth, int first, int perPage,
              int pages) {
  HidePointer();
  int row = kTop + 3;
  std::string place;
  if (pages > 1) {
    int page = first / perPage + 1;
    place = "Page " + std::to_string(page) + " of " + std::to_string(pages) +
            ": PgDn and PgUp turn, Esc closes";
  }
  SetTextColour(8, 0);
  PlaceTextCursor(row++, kLeft + 4);
  PrintText(Fitted(place, size_t(kTextWidth)));
  for (int i = first; i < first + perPage; ++i) {
    bool shown = i < int(lines.size());
    PlaceTextCursor(row, kLeft + 4);
    SetTextColour(10, 0);
    PrintText(Fitted(shown ? lines[size_t(i)].key : "", size_t(keyWidth)));
    SetTextColour(2, 0);
    PrintText(Fitted(shown ? lines[size_t(i)].description : "", size_t(kTextWidth - keyWidth)));
    ++row;
  }
  ShowPointer();
}

}  // namespace

void KeyHelpDialog(const Document& document, const EditSession& session, const std::string& title,
                   const std::vector<KeyHelpLine>& given) {
  int keyWidth = KeyWidth(given);
  std::vector<KeyHelpLine> lines = Wrapped(given, keyWidth);
  // The box stays over the viewport, so repainting the viewport takes it
  // away whole, whatever the status line shows. A shorter display shows it
  // on the 25 rows a dialog takes, as the viewport would have them.
  TakeDialogScreen();
  int rows = std::max(session.viewport.lastRow + 1, ViewLastRow(session.statusLine) + 1);
  int height = std::max(kSmallest, std::min(int(lines.size()) + kRowsAround, rows - kTop + 1));
  int perPage = height - kRowsAround;
  int pages = std::max(1, (int(lines.size()) + perPage - 1) / perPage);
  DrawDialogFrame(kLeft, kTop, title, "Alt+H", kWidth, height);
  int first = 0;
  for (;;) {
    ShowPage(lines, keyWidth, first, perPage, pages);
    DialogAction action = DialogActionOf(DialogMode::kKeyHelp, WaitForKey());
    if (action == DialogAction::kLeave) break;
    if (action == DialogAction::kForward && first + perPage < int(lines.size())) first += perPage;
    if (action == DialogAction::kBack) first = std::max(0, first - perPage);
  }
  RepaintViewport(document, session);
}

}  // namespace cellsmith
