#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/document.h"
#include "cellsmith/art/edit_place.h"

namespace cellsmith {

// The bytes a project file keeps its cels, steps and facts in. Nothing read
// is trusted: every decoder checks what it reads against the sizes it was
// given and says false rather than read or write past them.

// A cel's cells as version 1 of the file packed them, and as a step that
// changed the size keeps its two canvases: a count byte n then either n + 1 cells as they are
// (n < 128) or one cell standing for n - 126 equal ones (n >= 128). Blank
// and transparent layers, mostly equal cells, take a few bytes a line.
std::vector<uint8_t> PackCells(const Canvas& canvas);
bool UnpackCells(const uint8_t* bytes, size_t size, Canvas& canvas);

// A step's runs (the undo history's form: first cell, count, cells) with
// their cells taken from a canvas: the same headers as `runs`, the cells as
// the canvas holds them now.
std::vector<uint8_t> RunsFrom(const uint8_t* runs, size_t size, const Canvas& canvas);
// Puts each run's cells into the canvas.
bool PutRuns(const uint8_t* runs, size_t size, Canvas& canvas);
// The cells the runs cover in a canvas, in the same runs.
size_t RunCells(const uint8_t* runs, size_t size);
// Each cell the runs hold, in order, with its place in the canvas they were
// taken from (line * columns + column); false for runs that do not decode
// whole.
struct RunCell {
  size_t index;
  Cell cell;
};
bool CellsOfRuns(const uint8_t* runs, size_t size, std::vector<RunCell>& cells);

// The facts a step can change besides the cells (SAUCE record, font,
// palette), as bytes, and back over a document's facts.
std::string EncodeFacts(const DocumentFacts& facts);
bool DecodeFacts(const uint8_t* bytes, size_t size, DocumentFacts& facts);

// A cel's, a pack's or a step's check, since SQLite checks its
// pages' structure but not what a blob holds.
uint64_t ProjectChecksum(const uint8_t* bytes, size_t size, uint64_t hash = 14695981039346656037u);
// The same check taken a piece at a time, for a blob read in pieces: the
// pieces' check is ProjectChecksum of them joined.
struct ChecksumRun {
  uint64_t hash = 0;
  uint64_t lanes[4] = {};
  uint8_t partial[32] = {};
  size_t partialSize = 0;
  uint64_t size = 0;
};
ChecksumRun StartChecksum(uint64_t hash = 14695981039346656037u);
void AddToChecksum(ChecksumRun& run, const uint8_t* bytes, size_t size);
uint64_t EndChecksum(const ChecksumRun& run);
uint64_t StepChecksum(const std::vector<uint8_t>& cellsBefore,
                      const std::vector<uint8_t>& cellsAfter,
                      const std::vector<uint8_t>& factsBefore,
                      const std::vector<uint8_t>& factsAfter);

// A place as one 64-bit number: cursor column, line, top line and cursor
// row, 16 bits each.
int64_t PackPlace(const EditPlace& place);
EditPlace UnpackPlace(int64_t packed);

}  // namespace cellsmith
