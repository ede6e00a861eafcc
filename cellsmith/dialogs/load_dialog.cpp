#include <algorithm>
#include <string>
#include <vector>

#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialog_keys.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/dialogs/input_field.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/find_file.h"
#include "cellsmith/formats/name_spelling.h"
#include "cellsmith/screen/load_screen.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/screen_fit.h"
#include "cellsmith/screen/status_line.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

constexpr int kMaxEntries = 1400;
constexpr int kListColumns = 5;
constexpr int kSlotWidth = 14;
constexpr int kPathRowWidth = 70;   // the box's content area from column 7
constexpr int kLongestPath = 4095;  // PATH_MAX less its terminating byte

// A listed file. The whole name is kept (names here are long and keep their
// case): the slot shows it as 8 + 3 or as its alias, the load opens it whole.
struct FileEntry {
  std::string name;
  std::string slot;  // 12 characters
};

struct Browser {
  std::vector<FileEntry> entries;  // in directory order, at most 1400
  int rows = 15;                   // R: list rows on a page
  int top = 0;                     // first list row of the page; a multiple of rows
  int row = 0;                     // highlighted row on the page
  int col = 0;                     // highlighted column, 0-4
  int lastTop = 0;
  int lastRowOnPage = 0;
  int lastCol = 0;
  bool onLastPage = true;
};

int Count(const Browser& b) { return int(b.entries.size()); }

void ReadList(Browser& b, const std::string& pattern) {
  std::vector<std::string> names;
  for (std::string name = FindFile(pattern); !name.empty() && int(names.size()) < kMaxEntries;
       name = FindFile("")) {
    names.push_back(name);
  }
  std::vector<std::string> slots = SlotTexts(names);
  b.entries.clear();
  for (size_t i = 0; i < names.size(); ++i) b.entries.push_back(FileEntry{names[i], slots[i]});
}

void StartBrowsing(Browser& b) {
  b.top = 0;
  b.row = 0;
  b.col = 0;
  int last = std::max(Count(b) - 1, 0);
  b.lastTop = last / (kListColumns * b.rows) * b.rows;
  b.lastRowOnPage = last / kListColumns - b.lastTop;
  b.lastCol = last % kListColumns;
  b.onLastPage = b.top == b.lastTop;
}

int Highlighted(const Browser& b) { return (b.top + b.row) * kListColumns + b.col; }

void PrintSlot(const Browser& b, int row, int col, int colour) {
  int index = (b.top + row) * kListColumns + col;
  std::string text = index < Count(b) ? b.entries[index].slot : std::string(kSlotWidth, ' ');
  PlaceTextCursor(5 + row, 7 + kSlotWidth * col);
  SetTextColour(colour);
  PrintText(text);
}

void DrawBox(const std::string& title, const std::string& hotKey, const std::string& loadPath,
             const std::string& loadFilespec, int16_t lastRow) {
  DrawDialogFrame(2, 1, title, hotKey, 78, lastRow);
  SetTextColour(15);
  PlaceTextCursor(4, 7);
  // Never past the box's right edge, however long the path.
  PrintText((loadPath + loadFilespec).substr(0, kPathRowWidth));
}

// A slot shows 8 + 3 characters or an alias: the highlighted file's whole
// name follows the directory and pattern, as far as the box reaches.
void ShowWholeName(const Browser& b, const std::string& loadPath, const std::string& loadFilespec) {
  int start = int(std::min(loadPath.size() + loadFilespec.size(), size_t(kPathRowWidth)));
  std::string text = "  " + b.entries[Highlighted(b)].name;
  text.resize(size_t(kPathRowWidth - start), ' ');
  HidePointer();
  PrintAt(4, 7 + start, text, 10, 0);
  ShowPointer();
}

void DrawPage(const Browser& b) {
  SetTextColour(2);
  HidePointer();
  if (b.entries.empty()) {
    PrintAt(5, 7, "No files found", 10, 0);
  } else {
    for (int row = 0; row < b.rows; ++row) {
      for (int col = 0; col < kListColumns; ++col) PrintSlot(b, row, col, 2);
    }
  }
  ShowPointer();
}

void FixAfterLeftRight(Browser& b) {
  if (b.onLastPage && b.row == b.lastRowOnPage && b.col > b.lastCol) b.col = b.lastCol;
}

void FixAfterUpDown(Browser& b) {
  if (b.onLastPage && b.row >= b.lastRowOnPage) {
    b.row = b.col <= b.lastCol ? b.lastRowOnPage : b.lastRowOnPage - 1;
  }
}

void FixAfterPageDown(Browser& b) {
  if (!b.onLastPage) return;
  if (b.row > b.lastRowOnPage) b.row = b.lastRowOnPage;
  if (b.row == b.lastRowOnPage && b.col > b.lastCol) b.col = b.lastCol;
}

// Up, Down, Left and Right wrap within the page.
void Move(Browser& b, DialogAction step) {
  HidePointer();
  PrintSlot(b, b.row, b.col, 2);
  ShowPointer();
  using A = DialogAction;
  if (step == A::kRight) b.col = (b.col + 1) % kListColumns;
  if (step == A::kLeft) b.col = (b.col + kListColumns - 1) % kListColumns;
  if (step == A::kDown) b.row = (b.row + 1) % b.rows;
  if (step == A::kUp) b.row = (b.row + b.rows - 1) % b.rows;
  if (step == A::kLeft || step == A::kRight) FixAfterLeftRight(b);
  if (step == A::kUp || step == A::kDown) FixAfterUpDown(b);
}

void Page(Browser& b, DialogAction step) {
  if (step == DialogAction::kPageDown && b.top < b.lastTop) b.top += b.rows;
  if (step == DialogAction::kPageUp && b.top > 0) b.top -= b.rows;
  b.onLastPage = b.top == b.lastTop;
  if (step == DialogAction::kPageDown) FixAfterPageDown(b);
}

// Paths here may be long: the field's 30 places scroll.
std::string AskInBox(const std::string& title, const std::string& startText) {
  DrawDialogFrame(7, 5, title, "", 68, 6);
  return InputField(11, 8, kFieldGlyph, kLongestPath, "", 10, 0, 15, 0, startText, 30);
}

// The path keeps the case it was typed in (names here are case-sensitive);
// "/" is this platform's separator, and an emptied field gives the root.
void AskPath(std::string& loadPath) {
  std::string s = AskInBox("Load File [Path]:", DialogName(loadPath));
  if (s == kEscText) return;
  s = FileSystemName(s);
  if (s.empty() || s.back() != '/') s += '/';
  loadPath = s;
}

void AskFilespec(std::string& loadFilespec) {
  std::string s = AskInBox("Load File [Filespec]:", DialogName(loadFilespec));
  if (s != kEscText) loadFilespec = FileSystemName(s);
}

void LoadEntry(const std::string& name, Document& document, EditSession& session) {
  std::string notice;
  if (int error = LoadFileOnScreen(document, session, session.loadPath, name, notice)) {
    ShowErrorBox(document, session, ReadFailureText(error));
    return;
  }
  if (!notice.empty()) ShowErrorBox(document, session, notice);
  session.statusMessage = NothingReadText(document);
}

}  // namespace

bool ChooseFile(const Document& document, EditSession& session, const std::string& title,
                const std::string& hotKey, std::string& name) {
  std::string& loadPath = session.loadPath;
  std::string& loadFilespec = session.loadFilespec;
  Browser b;
  // The box reaches the viewport's last row; on a display shorter than 25
  // rows, that of the dialogs' 25-row screen.
  TakeDialogScreen();
  int16_t lastRow = std::max(session.viewport.lastRow, ViewLastRow(session.statusLine));
  b.rows = lastRow - 6;
  bool rebuild = true;
  bool redraw = false;
  enum class Result { None, Load, Cancel } result = Result::None;
  while (result == Result::None) {
    if (rebuild) {
      DrawBox(title, hotKey, loadPath, loadFilespec, lastRow);
      ReadList(b, loadPath + loadFilespec);
      StartBrowsing(b);
      redraw = true;
      rebuild = false;
    }
    if (redraw) {
      DrawPage(b);
      redraw = false;
    }
    bool empty = b.entries.empty();
    if (!empty) {
      PrintSlot(b, b.row, b.col, 10);
      ShowWholeName(b, loadPath, loadFilespec);
    }
    using A = DialogAction;
    A action = DialogActionOf(DialogMode::kFileBrowser, WaitForKey());
    if (action == A::kLeave) {
      result = Result::Cancel;
    } else if (action == A::kTake) {
      // With nothing listed there is nothing to load: the canvas stays.
      if (!empty) result = Result::Load;
    } else if (action == A::kPath) {
      AskPath(loadPath);
      rebuild = true;
    } else if (action == A::kFilespec) {
      AskFilespec(loadFilespec);
      rebuild = true;
    } else if (action == A::kHelp) {
      // The list stays as it was, the highlighted file with it.
      if (ShowDialogKeys(DialogMode::kFileBrowser, document, session)) {
        DrawBox(title, hotKey, loadPath, loadFilespec, session.viewport.lastRow);
        redraw = true;
      }
    } else if (empty) {
      continue;
    } else if (action == A::kUp || action == A::kDown || action == A::kLeft ||
               action == A::kRight) {
      Move(b, action);
    } else if (action == A::kPageUp || action == A::kPageDown) {
      Page(b, action);
      redraw = true;
    }
  }
  if (result != Result::Load) return false;
  name = b.entries[Highlighted(b)].name;
  return true;
}

void LoadDialog(Document& document, EditSession& session) {
  std::string name;
  if (ChooseFile(document, session, "Load File:", "Alt+L", name))
    LoadEntry(name, document, session);
  RepaintViewport(document, session);
}

}  // namespace cellsmith
