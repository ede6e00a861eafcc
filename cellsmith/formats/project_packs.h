#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/edit_place.h"
#include "cellsmith/art/undo_history.h"

namespace cellsmith {

// The frame and layer of a step that changed the layers or frames: it names
// no cel, the cels were written whole with it.
constexpr int kStackChanged = -1;

// One row of the steps table, as a load reads it and a pack holds it.
struct StepRow {
  int64_t sequence = 0;
  int64_t time = 0;
  StepTaken taken = StepTaken::kMade;
  int frame = 0;
  int layer = 0;
  EditPlace before{};
  EditPlace after{};
  int16_t columnsBefore = 0, linesBefore = 0, columnsAfter = 0, linesAfter = 0;
  std::vector<uint8_t> cellsBefore, cellsAfter;
  bool hasFacts = false;
  std::vector<uint8_t> factsBefore, factsAfter;
  std::string artist;
  bool Resized() const { return columnsBefore != columnsAfter || linesBefore != linesAfter; }
};

// Steps already in a saved project's cels are kept packed: a few thousand
// rows of one table row each, their fields as variable-length numbers
// (times and places as differences from the row before) and deflated, so a
// typed character's step costs a few bytes instead of a row's own. The
// steps since the last save stay rows of their own, each written at once.
std::vector<uint8_t> PackSteps(const std::vector<StepRow>& rows);
// False for a pack that does not decode whole (its checksum is the
// caller's).
bool UnpackSteps(const uint8_t* bytes, size_t size, std::vector<StepRow>& rows);

}  // namespace cellsmith
