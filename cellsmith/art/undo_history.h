#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/edit_place.h"
#include "cellsmith/art/layers.h"
#include "cellsmith/art/sauce_record.h"

namespace cellsmith {

struct Document;

// The most a document's history keeps; the oldest steps go first.
constexpr size_t kHistorySteps = 10000;
constexpr size_t kHistoryBytes = size_t(64) * 1024 * 1024;

// What belongs to the art besides its cells: a load or New changes it, and
// undoing one must not leave the other file's name, credits or font on the
// canvas.
struct DocumentFacts {
  std::string fileName;
  std::string filePath;
  SauceRecord sauce;
  bool hasSauce = false;
  std::vector<uint8_t> font;
  int16_t fontHeight = 0;
  std::vector<uint8_t> palette;

  bool operator==(const DocumentFacts&) const = default;
};

// One step's cells lie in the arena as runs: the first cell's index (32
// bits) and the number of cells (16 bits), low byte first, then the cells.
// Undo and redo swap a run with the canvas, so a step keeps only one side of
// its change: the old cells while it can be undone, the new ones while it
// can be redone. A step that changed the canvas's size keeps the other
// canvas whole instead; one that changed the layers or frames keeps the
// other stack whole too, and the other cel in hand as its canvas. A step of
// a document with layers names the cel it changed, which undo and redo take
// in hand first.
struct UndoStep {
  uint64_t version;                         // the document's version once the step is done
  size_t start;                             // history position of its first run
  uint32_t runBytes;                        // headers and cells
  EditPlace before;                         // where undo puts the cursor
  EditPlace after;                          // where redo puts it
  std::unique_ptr<DocumentFacts> document;  // the other facts, for a step that changed them
  std::unique_ptr<Canvas> canvas;           // the other canvas, for a step that resized it
  std::unique_ptr<LayerStack> stack;  // the other layers and frames, for a step that changed them
  int layer = -1;                     // the cel changed; -1 in a flat document
  int frame = -1;
};

// How a step came to be taken, for whoever keeps the steps.
enum class StepTaken : uint8_t { kMade = 0, kUndone = 1, kRedone = 2 };

// Whoever keeps every step as it is taken (a project file on disk), so the
// art itself knows nothing of where. It is told once a step is made, undone
// or redone: then the step holds the cells and facts as they were before
// (its runs, its other canvas, its other facts) and the document as they
// are after.
struct StepSink {
  virtual ~StepSink() = default;
  virtual void Took(const Document& document, const UndoStep& step, StepTaken taken) = 0;
  std::string artist;  // who takes the steps that follow (a joint's artist); empty alone
};

struct UndoHistory {
  Canvas recorded = BlankCanvas();  // the canvas as the newest step left it
  DocumentFacts recordedDocument;   // the facts with it
  std::deque<UndoStep> steps;       // oldest first: [0, done) undo, [done, size) redo
  size_t done = 0;
  std::vector<uint8_t> arena;
  size_t arenaBase = 0;       // history position of arena[0]: bytes ever dropped from its front
  size_t bytes = 0;           // what HistorySize reports
  uint64_t baseVersion = 0;   // the version before the oldest step kept
  uint64_t lastVersion = 0;   // the newest version ever given out
  uint64_t savedVersion = 0;  // the version last loaded or saved
  std::unique_ptr<StepSink> sink;  // told of every step; none without a project open
  // The layers and frames and the canvas in hand as the newest step left
  // them, kept from the first change of the stack until the step that takes
  // it in.
  std::unique_ptr<LayerStack> stackBefore;
  std::unique_ptr<Canvas> canvasBefore;
};

// Starts an empty history over the document as it is now.
void ResetHistory(Document& document);

// The step's runs in the history's arena, runBytes of them: each the first
// cell's index (32 bits) and the count (16 bits), low byte first, then the
// cells the step does not show now.
const uint8_t* StepRuns(const UndoHistory& history, const UndoStep& step);

// A step kept elsewhere (a project's log), to be put back in a history:
// runs in the arena's form holding the side the history keeps (the cells
// before for a step that is done, after for one undone), or the other
// canvas whole for a step that changed the size; the other facts when it
// changed them.
struct KeptStep {
  EditPlace before{};
  EditPlace after{};
  std::vector<uint8_t> runs;
  std::unique_ptr<Canvas> canvas;
  std::unique_ptr<DocumentFacts> facts;
};

// A new history over the document as it is now, made of kept steps (oldest
// first, the first `done` of them done, the rest undone); the oldest done
// ones and the newest undone ones go where they pass the history's limits.
// The document is then as saved. The sink stays.
void RestoreHistory(Document& document, std::vector<KeptStep>& steps, size_t done);

// Makes whatever the canvas and the document's facts changed since the last
// step one undo step; before is where the cursor stood when the command
// began, after where it stands now. A command that changed nothing leaves
// no step. A new step drops the redo steps.
void RecordStep(Document& document, const EditPlace& before, const EditPlace& after);

// Called before the layers or frames (or the size of every cel) change: the
// next step keeps the stack as it was, so undo brings it back whole.
void NoteStackChange(Document& document);

// Takes the document as it is now without a step, for work that is not an
// edit (the cell clean-up before saving, saving under a name).
void AcceptCanvas(Document& document);

// What undoing or redoing a step changed, for the editor to show: where the
// cursor goes, and the lines whose cells changed (the whole canvas when the
// step changed its size).
struct StepShown {
  bool taken = false;  // false when there was no step to take
  EditPlace place{};
  bool resized = false;
  int firstLine = 0;  // firstLine > lastLine: no cell changed
  int lastLine = -1;
  int firstColumn = 0;  // the changed cells of those lines lie in these columns
  int lastColumn = -1;
};

// Undo and redo one step: the cells and the facts come back.
StepShown TakeUndoStep(Document& document);
StepShown TakeRedoStep(Document& document);

struct HistoryFigures {
  size_t undoSteps;
  size_t redoSteps;
  size_t bytes;  // step records and stored cells together
};
HistoryFigures HistorySize(const Document& document);

// Every recorded change gives the document a new version; undo and redo go
// back and forth between them. The version a load or a save leaves is the
// saved one: the art has unsaved changes whenever it is at any other, or
// while its cells differ from the newest step's (a command cut short).
uint64_t DocumentVersion(const Document& document);
void MarkSaved(Document& document);
// The art as it is counts as unsaved: its only copy is this one (a shared
// canvas whose server has gone).
void MarkUnsaved(Document& document);
bool HasUnsavedChanges(const Document& document);

}  // namespace cellsmith
