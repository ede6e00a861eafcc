#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cellsmith/art/canvas.h"

namespace cellsmith {

// A cel's cells as a project file of version 2 keeps them: runs, each a
// header number (7 bits a byte, low bits first) whose low 2 bits are its
// kind and the rest its count of cells less one:
//   0  that many clear cells (character 0 on attribute 0), nothing more;
//   1  that many of the one cell that follows;
//   2  that many cells as they are, at most kMostCelLiteral.
// A layer above the ground is mostly clear, and its clear stretches cost a
// byte or two however long; a drawn stretch is copied whole.
constexpr size_t kMostCelLiteral = 4096;
// The most bytes a run takes, header and cells: a reader taking a blob a
// piece at a time holds at most this much of a run not yet whole.
constexpr size_t kMostCelRunBytes = 10 + kMostCelLiteral * 2;

std::vector<uint8_t> EncodeCel(const Canvas& canvas);

// A cel filled from its runs a piece at a time. Its memory is reserved
// (and its pages mapped) at once and grows a stretch at a time as the runs
// reach it, so a stretch's cells are written while its zeros are still in
// the cache (a clear run is those zeros), rather than the cel cleared whole
// and written over again.
struct CelFill {
  Canvas* cel = nullptr;
  size_t bytes = 0;   // the cel's whole size
  size_t filled = 0;  // bytes the runs so far reached
};
CelFill StartCelFill(Canvas& cel, int columns, int lines);
// Decodes the whole runs at the start of the bytes into the cel and says
// how many bytes they took (a run cut short waits for the rest), or
// SIZE_MAX for a run that does not decode or reaches past the cel.
size_t FillCel(CelFill& fill, const uint8_t* bytes, size_t size);
inline bool CelFilled(const CelFill& fill) { return fill.filled == fill.bytes; }

// A whole blob decoded: false unless its runs fill the cel exactly.
bool DecodeCel(const uint8_t* bytes, size_t size, int columns, int lines, Canvas& cel);

}  // namespace cellsmith
