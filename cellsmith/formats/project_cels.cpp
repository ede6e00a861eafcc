#include "cellsmith/formats/project_cels.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace cellsmith {
namespace {

constexpr unsigned kClearRun = 0;
constexpr unsigned kRepeatRun = 1;
constexpr unsigned kLiteralRun = 2;
// Five bytes count 2^33 cells, far more than a cel holds.
constexpr size_t kMostHeaderBytes = 5;
static_assert(kMostCelRunBytes >= kMostHeaderBytes + kMostCelLiteral * 2);
// A cel grows by this much at a time: small enough that a stretch just
// cleared is still in the cache when its cells are written.
constexpr size_t kGrowBytes = 64 * 1024;

uint16_t CellAt(const uint8_t* cells, size_t i) {
  uint16_t cell;
  std::memcpy(&cell, cells + i * 2, 2);
  return cell;
}

void PutHeader(std::vector<uint8_t>& out, unsigned kind, size_t count) {
  uint64_t value = (uint64_t(count - 1) << 2) | kind;
  while (value >= 0x80) {
    out.push_back(uint8_t(value | 0x80));
    value >>= 7;
  }
  out.push_back(uint8_t(value));
}

// Cells from `first` up to (not with) one that would be better as a run of
// its own: two clear cells or three equal ones.
size_t LiteralEnd(const uint8_t* cells, size_t first, size_t count) {
  size_t end = first + 1;
  while (end < count && end - first < kMostCelLiteral) {
    uint16_t cell = CellAt(cells, end);
    bool clear = cell == 0 && (end + 1 == count || CellAt(cells, end + 1) == 0);
    bool three =
        end + 2 < count && CellAt(cells, end + 1) == cell && CellAt(cells, end + 2) == cell;
    if (clear || three) break;
    ++end;
  }
  return end;
}

// The cel's memory up to `end`, each new stretch zeros: the bytes from
// `filled` to the cel's size are always zeros, so a clear run writes
// nothing.
inline void GrowTo(CelFill& fill, size_t end) {
  std::vector<uint8_t>& bytes = fill.cel->bytes;
  if (end <= bytes.size()) return;
  bytes.resize(std::min(fill.bytes, (end + kGrowBytes - 1) / kGrowBytes * kGrowBytes));
}

// The kernel maps a whole cel's pages in one call rather than a fault at
// a time as its runs reach them (a fault each 4 KiB is most of a large
// load's time). Only a hint: a kernel before Linux 5.14 refuses it, and the
// pages then come as they are touched.
void Prefault(const std::vector<uint8_t>& bytes) {
  uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
  uintptr_t first = (uintptr_t(bytes.data()) + page - 1) / page * page;
  uintptr_t end = (uintptr_t(bytes.data()) + bytes.capacity()) / page * page;
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

void Repeat(uint8_t* to, size_t length, const uint8_t* cell) {
  if (cell[0] == cell[1]) {
    std::memset(to, cell[0], length);
    return;
  }
  uint8_t four[8];
  for (int k = 0; k < 4; ++k) std::memcpy(four + k * 2, cell, 2);
  size_t k = 0;
  for (; k + 8 <= length; k += 8) std::memcpy(to + k, four, 8);
  for (; k < length; k += 2) std::memcpy(to + k, cell, 2);
}

}  // namespace

std::vector<uint8_t> EncodeCel(const Canvas& canvas) {
  std::vector<uint8_t> out;
  const uint8_t* cells = canvas.bytes.data();
  size_t count = canvas.bytes.size() / 2;
  size_t i = 0;
  while (i < count) {
    uint16_t cell = CellAt(cells, i);
    size_t same = 1;
    while (i + same < count && CellAt(cells, i + same) == cell) ++same;
    if (cell == 0 || same >= 3) {
      PutHeader(out, cell == 0 ? kClearRun : kRepeatRun, same);
      if (cell != 0) out.insert(out.end(), cells + i * 2, cells + i * 2 + 2);
      i += same;
      continue;
    }
    size_t end = LiteralEnd(cells, i, count);
    PutHeader(out, kLiteralRun, end - i);
    out.insert(out.end(), cells + i * 2, cells + end * 2);
    i = end;
  }
  return out;
}

CelFill StartCelFill(Canvas& cel, int columns, int lines) {
  cel.columns = int16_t(columns);
  cel.lines = int16_t(lines);
  // New memory, untouched: the runs touch it first.
  std::vector<uint8_t>().swap(cel.bytes);
  CelFill fill;
  fill.cel = &cel;
  fill.bytes = size_t(columns) * size_t(lines) * 2;
  cel.bytes.reserve(fill.bytes);
  Prefault(cel.bytes);
  return fill;
}

size_t FillCel(CelFill& fill, const uint8_t* bytes, size_t size) {
  size_t at = 0;
  while (at < size) {
    uint64_t value = 0;
    size_t head = at;
    bool whole = false;
    for (int shift = 0; head < size; shift += 7) {
      uint8_t byte = bytes[head++];
      value |= uint64_t(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) {
        whole = true;
        break;
      }
      if (head - at == kMostHeaderBytes) return SIZE_MAX;
    }
    if (!whole) break;
    unsigned kind = unsigned(value & 3);
    uint64_t countLessOne = value >> 2;
    if (countLessOne >= (fill.bytes - fill.filled) / 2) return SIZE_MAX;
    size_t length = (size_t(countLessOne) + 1) * 2;
    if (kind == kRepeatRun) {
      if (size - head < 2) break;
      GrowTo(fill, fill.filled + length);
      Repeat(fill.cel->bytes.data() + fill.filled, length, bytes + head);
      head += 2;
    } else if (kind == kLiteralRun) {
      if (countLessOne >= kMostCelLiteral) return SIZE_MAX;
      if (size - head < length) break;
      GrowTo(fill, fill.filled + length);
      std::memcpy(fill.cel->bytes.data() + fill.filled, bytes + head, length);
      head += length;
    } else if (kind == kClearRun) {
      GrowTo(fill, fill.filled + length);
    } else {
      return SIZE_MAX;
    }
    fill.filled += length;
    at = head;
  }
  return at;
}

bool DecodeCel(const uint8_t* bytes, size_t size, int columns, int lines, Canvas& cel) {
  CelFill fill = StartCelFill(cel, columns, lines);
  return FillCel(fill, bytes, size) == size && CelFilled(fill);
}

}  // namespace cellsmith
