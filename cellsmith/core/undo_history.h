#pragma once
#include <cstddef>
#include <cstdint>

#include "cellsmith/core/editor_state.h"

namespace cellsmith {

// Where a change was made: the cursor and the viewport around it.
struct EditPlace {
  CursorPos cursor;
  int16_t topLine;
  int16_t cursorRow;
};

EditPlace CurrentPlace();

// The most the history keeps; the oldest steps go first.
constexpr size_t kHistorySteps = 10000;
constexpr size_t kHistoryBytes = size_t(64) * 1024 * 1024;

// Starts an empty history over the canvas and its document (file name and
// SAUCE metadata) as they are now.
void ResetHistory();

// Makes whatever the canvas and the document changed since the last step
// one undo step; before is where the cursor stood when the command began.
// A command that changed nothing leaves no step. A new step drops the redo
// steps.
void RecordChange(const EditPlace& before);

// Takes the canvas and the document as they are now without a step, for work
// that is not an edit (the cell clean-up before saving, saving under a name).
void AcceptCanvas();

// Undo and redo one step: the cells and the document come back, the cursor
// goes to the step's place (the viewport scrolls only when that line is out
// of view) and the screen gets only what changed. False when there is no
// step to take.
bool UndoChange();
bool RedoChange();

struct HistoryFigures {
  size_t undoSteps;
  size_t redoSteps;
  size_t bytes;  // step records and stored cells together
};
HistoryFigures HistorySize();

}  // namespace cellsmith
