#include <cstdint>
#include <string>

#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialog_keys.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

// The colour picker's swatch grids: 8 swatches a row, swatch index
// row * 8 + column.
constexpr int kSwatchColumns = 8;

// Swatch i of a grid lies at 1-based row (i div 8) * 2 + firstRow, column
// (i mod 8) * 3 + firstColumn; its brackets sit one column either side.
struct SwatchGrid {
  int rows;         // 4 or 2 foreground rows, 1 or 2 background rows
  int firstRow;     // screen row of grid row 0
  int firstColumn;  // screen column of grid column 0
};

struct SwatchSelection {
  int row;
  int column;
};

struct SwatchColour {
  int16_t foreground;  // 0-7
  int16_t background;  // 0-7
  int16_t bright;      // 0 or 8
  int16_t blink;       // 0 or 128
};

// Without iCE colour the foreground grid's lower two rows are the same
// sixteen colours blinking; with it bit 7 belongs to the background grid.
constexpr SwatchGrid ForegroundGrid(bool ice) { return {ice ? 2 : 4, 5, 5}; }
constexpr SwatchGrid BackgroundGrid(bool ice) { return {ice ? 2 : 1, 9, 24}; }

constexpr int SwatchScreenRow(const SwatchGrid& grid, int index) {
  return index / kSwatchColumns * 2 + grid.firstRow;
}
constexpr int SwatchScreenColumn(const SwatchGrid& grid, int index) {
  return index % kSwatchColumns * 3 + grid.firstColumn;
}

constexpr int ForegroundStart(bool ice, int foreground, int bright, int blink) {
  return ice ? foreground + bright : blink / 8 + foreground + bright;
}

constexpr SwatchSelection BackgroundStart(bool ice, int background, int blink) {
  return {ice && blink == 128 ? 1 : 0, background};
}

constexpr SwatchColour PickedColour(bool ice, int foregroundIndex, SwatchSelection back) {
  return {int16_t(foregroundIndex % 8), int16_t(back.column), int16_t(foregroundIndex & 8),
          int16_t(ice ? back.row * 128 : (foregroundIndex & 16) * 8)};
}

constexpr char kFullBlock[] = "\xDB";

void PrintAt(int row, int column, const std::string& text) {
  PlaceTextCursor(row, column);
  PrintText(text);
}

void PrintBrackets(const SwatchGrid& grid, SwatchSelection at, const std::string& left,
                   const std::string& right) {
  int index = at.row * kSwatchColumns + at.column;
  PrintAt(SwatchScreenRow(grid, index), SwatchScreenColumn(grid, index) - 1, left);
  PrintAt(SwatchScreenRow(grid, index), SwatchScreenColumn(grid, index) + 1, right);
}

void DrawForegroundStep(bool ice) {
  SwatchGrid grid = ForegroundGrid(ice);
  int count = grid.rows * kSwatchColumns;
  DrawDialogFrame(1, 1, "Colors [Fore]:", "Alt+C", 30, count / 4 + 5);
  HidePointer();
  for (int i = 0; i < count; ++i) {
    PlaceTextCursor(SwatchScreenRow(grid, i), SwatchScreenColumn(grid, i));
    SetTextColour(i, 0);
    PrintText(kFullBlock);
  }
  ShowPointer();
}

void DrawBackgroundStep(bool ice) {
  SwatchGrid grid = BackgroundGrid(ice);
  int count = grid.rows * kSwatchColumns;
  DrawDialogFrame(20, 5, "Colors [Back]:", "Alt+C", 30, count / 4 + 5);
  HidePointer();
  for (int i = 0; i < count; ++i) {
    PlaceTextCursor(SwatchScreenRow(grid, i), SwatchScreenColumn(grid, i));
    // A console background of 8-15 shows as 0-7; only bit 7, set through a
    // foreground of 16 or more, gives the bright backgrounds.
    if (ice && i >= kSwatchColumns) SetTextColour(16);
    SetTextColour(kKeep, i);
    PrintText(" ");
  }
  SetTextColour(kKeep, 0);
  ShowPointer();
}

// One step: what it shows, on what grid; the background step stands over
// the foreground step's box with its brackets where they were left.
struct SwatchStep {
  SwatchGrid grid;
  void (*draw)(bool ice);
  bool ice;
  const SwatchSelection* foregroundLeftAt;
};

void DrawStep(const SwatchStep& step) {
  if (step.foregroundLeftAt != nullptr) {
    DrawForegroundStep(step.ice);
    SetTextColour(10);
    PrintBrackets(ForegroundGrid(step.ice), *step.foregroundLeftAt, "[", "]");
  }
  step.draw(step.ice);
}

// One step's key loop: arrows move the brackets (wrapping), Enter takes the
// swatch under them, Esc goes back to where the step started; `at` ends
// where the brackets were left. The key help repaints the step away: it is
// drawn again as it was.
SwatchSelection ChooseSwatch(const SwatchStep& step, SwatchSelection& at, const Document& document,
                             const EditSession& session) {
  const SwatchGrid& grid = step.grid;
  step.draw(step.ice);
  SwatchSelection start = at;
  for (;;) {
    SetTextColour(10);
    PrintBrackets(grid, at, "[", "]");
    DialogAction action = DialogActionOf(DialogMode::kColourPicker, WaitForKey());
    if (action == DialogAction::kTake) return at;
    if (action == DialogAction::kLeave) return start;
    if (action == DialogAction::kHelp) {
      if (ShowDialogKeys(DialogMode::kColourPicker, document, session)) DrawStep(step);
      continue;
    }
    if (action != DialogAction::kUp && action != DialogAction::kDown &&
        action != DialogAction::kLeft && action != DialogAction::kRight) {
      continue;
    }
    SetTextColour(7);
    PrintBrackets(grid, at, " ", " ");
    if (action == DialogAction::kDown) at.row = (at.row + 1) % grid.rows;
    if (action == DialogAction::kUp) at.row = (grid.rows + at.row - 1) % grid.rows;
    if (action == DialogAction::kRight) at.column = (at.column + 1) % kSwatchColumns;
    if (action == DialogAction::kLeft) {
      at.column = (at.column + kSwatchColumns - 1) % kSwatchColumns;
    }
  }
}

}  // namespace

void ColourPicker(const Document& document, EditSession& session) {
  int16_t& foreground = session.foreground;
  int16_t& background = session.background;
  int16_t& bright = session.bright;
  int16_t& blink = session.blink;
  bool ice = document.iceColor != 0;
  int start = ForegroundStart(ice, foreground, bright, blink);
  SwatchSelection foreAt{start / kSwatchColumns, start % kSwatchColumns};
  SwatchSelection fore = ChooseSwatch({ForegroundGrid(ice), DrawForegroundStep, ice, nullptr},
                                      foreAt, document, session);
  int f = fore.row * kSwatchColumns + fore.column;
  SwatchSelection backAt = BackgroundStart(ice, background, blink);
  SwatchSelection back = ChooseSwatch({BackgroundGrid(ice), DrawBackgroundStep, ice, &foreAt},
                                      backAt, document, session);
  SwatchColour colour = PickedColour(ice, f, back);
  foreground = colour.foreground;
  background = colour.background;
  bright = colour.bright;
  blink = colour.blink;
  RepaintViewport(document, session);
}

}  // namespace cellsmith
