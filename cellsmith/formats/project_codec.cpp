/*
 * Turns canvases, runs, facts and cursor places into flat bytes or integers and back, and computes
 * the checksums stored beside them. UnpackCells and DecodeFacts undo PackCells and EncodeFacts, so
 * each pair must change together. The run functions walk one shared layout: a six-byte header,
 * then two bytes a cell. Checksums go through StartChecksum, AddToChecksum for each piece and
 * EndChecksum, with the state between calls held in a ChecksumRun. No function here keeps state of
 * its own. Decoders write into a canvas or vector as they go, so a false result can leave it
 * partly filled.
 */
#include "cellsmith/formats/project_codec.h"

#include <algorithm>
#include <cstring>

#include "cellsmith/art/sauce_record.h"
#include "cellsmith/formats/sauce.h"

namespace cellsmith {
namespace {

constexpr size_t kRunHeaderBytes = 6;
// Literal counts 1 to 128 are written as 0 to 127, and repeats of 2 to 129 as 128 to 255, so the
// two kinds never share a count byte.
constexpr int kMostLiteral = 128;
constexpr int kMostRepeat = 129;

// Low byte first, whatever the machine's own order: 0x34 0x12 gives 0x1234. The caller checks that
// the bytes are there.
uint32_t GetUint16(const uint8_t* at) { return uint32_t(at[0] | (at[1] << 8)); }
uint32_t GetUint32(const uint8_t* at) { return GetUint16(at) | (GetUint16(at + 2) << 16); }

void PutUint32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// One field of the facts' bytes: its length, then the bytes.
void PutField(std::string& out, const void* bytes, size_t size) {
  PutUint32(out, uint32_t(size));
  out.append(static_cast<const char*>(bytes), size);
}

// Moves `at` past the field, so calls in a row read fields in order. After a false result `at` may
// already be past the length.
bool GetField(const uint8_t*& at, const uint8_t* end, std::string& field) {
  if (end - at < 4) return false;
  size_t size = GetUint32(at);
  at += 4;
  // Compares with what is left instead of forming at + size, which a large length could carry
  // beyond the buffer.
  if (size_t(end - at) < size) return false;
  field.assign(reinterpret_cast<const char*>(at), size);
  at += size;
  return true;
}

}  // namespace

std::vector<uint8_t> PackCells(const Canvas& canvas) {
  std::vector<uint8_t> out;
  const uint8_t* cells = canvas.bytes.data();
  size_t count = canvas.bytes.size() / 2;
  size_t i = 0;
  while (i < count) {
    size_t same = 1;
    while (i + same < count && same < kMostRepeat &&
           std::memcmp(cells + (i + same) * 2, cells + i * 2, 2) == 0) {
      ++same;
    }
    if (same >= 2) {
      // Three equal cells give the count byte 129 and one cell, three bytes in place of six.
      out.push_back(uint8_t(same + 126));
      out.insert(out.end(), cells + i * 2, cells + i * 2 + 2);
      i += same;
      continue;
    }
    // Cells as they are, up to the next pair of equal ones.
    size_t literal = 1;
    // Stops before a cell that equals its successor, so the next round packs that pair as a
    // repeat. For A B B the literal holds only A.
    while (i + literal < count && literal < kMostLiteral &&
           !(i + literal + 1 < count &&
             std::memcmp(cells + (i + literal) * 2, cells + (i + literal + 1) * 2, 2) == 0)) {
      ++literal;
    }
    out.push_back(uint8_t(literal - 1));
    out.insert(out.end(), cells + i * 2, cells + (i + literal) * 2);
    i += literal;
  }
  return out;
}

// The canvas must already have its full size, since the expected cell count comes from its bytes.
bool UnpackCells(const uint8_t* bytes, size_t size, Canvas& canvas) {
  uint8_t* cells = canvas.bytes.data();
  size_t count = canvas.bytes.size() / 2;
  size_t at = 0;
  size_t cell = 0;
  while (at < size) {
    int n = bytes[at++];
    if (n < kMostLiteral) {
      size_t literal = size_t(n) + 1;
      // Neither subtraction can wrap: `at` stays within size and `cell` within count, because both
      // are checked before they advance.
      if (size - at < literal * 2 || count - cell < literal) return false;
      std::memcpy(cells + cell * 2, bytes + at, literal * 2);
      at += literal * 2;
      cell += literal;
    } else {
      size_t same = size_t(n) - 126;
      if (size - at < 2 || count - cell < same) return false;
      // Four cells a word: most of a layer is long runs of its clear cell.
      uint8_t four[8];
      for (int k = 0; k < 4; ++k) std::memcpy(four + k * 2, bytes + at, 2);
      uint8_t* to = cells + cell * 2;
      size_t k = 0;
      // A run of 10 takes two copies of four cells, then two single ones.
      for (; k + 4 <= same; k += 4) std::memcpy(to + k * 2, four, 8);
      for (; k < same; ++k) std::memcpy(to + k * 2, four, 2);
      at += 2;
      cell += same;
    }
  }
  // Bytes that end early are refused too, or the remaining cells would keep whatever the canvas
  // held before.
  return cell == count;
}

// Starts from a copy of the given runs, so headers stay as they are and only cell bytes are
// replaced. At a run that does not fit it stops, and the rest keeps its given bytes.
std::vector<uint8_t> RunsFrom(const uint8_t* runs, size_t size, const Canvas& canvas) {
  std::vector<uint8_t> out(runs, runs + size);
  size_t at = 0;
  while (at + kRunHeaderBytes <= size) {
    size_t first = GetUint32(runs + at);
    size_t length = size_t(GetUint16(runs + at + 4)) * 2;
    at += kRunHeaderBytes;
    if (size - at < length || first * 2 + length > canvas.bytes.size()) break;
    std::memcpy(out.data() + at, canvas.bytes.data() + first * 2, length);
    at += length;
  }
  return out;
}

bool PutRuns(const uint8_t* runs, size_t size, Canvas& canvas) {
  size_t at = 0;
  while (at < size) {
    if (size - at < kRunHeaderBytes) return false;
    size_t first = GetUint32(runs + at);
    size_t length = size_t(GetUint16(runs + at + 4)) * 2;
    at += kRunHeaderBytes;
    // Checked before the copy, run by run: when a later run fails, the earlier ones are already in
    // the canvas.
    if (size - at < length || first * 2 + length > canvas.bytes.size()) return false;
    std::memcpy(canvas.bytes.data() + first * 2, runs + at, length);
    at += length;
  }
  return true;
}

// Sums the counts in the headers without checking that the last run's cells are all present.
size_t RunCells(const uint8_t* runs, size_t size) {
  size_t cells = 0;
  size_t at = 0;
  while (at + kRunHeaderBytes <= size) {
    size_t count = GetUint16(runs + at + 4);
    cells += count;
    at += kRunHeaderBytes + count * 2;
  }
  return cells;
}

// Appends to `cells` without clearing it.
bool CellsOfRuns(const uint8_t* runs, size_t size, std::vector<RunCell>& cells) {
  size_t at = 0;
  while (at < size) {
    if (size - at < kRunHeaderBytes) return false;
    size_t first = GetUint32(runs + at);
    size_t count = GetUint16(runs + at + 4);
    at += kRunHeaderBytes;
    if ((size - at) / 2 < count) return false;
    for (size_t i = 0; i < count; ++i, at += 2)
      cells.push_back({first + i, {runs[at], runs[at + 1]}});
  }
  return true;
}

std::string EncodeFacts(const DocumentFacts& facts) {
  std::string out;
  // The flag tells a missing record from a present one; the sauce field is written either way,
  // empty if there is none, so the order of fields is fixed.
  out.push_back(facts.hasSauce ? 1 : 0);
  std::string sauce = facts.hasSauce ? EncodeSauce(facts.sauce) : std::string();
  PutField(out, sauce.data(), sauce.size());
  PutUint32(out, uint32_t(facts.fontHeight));
  PutField(out, facts.font.data(), facts.font.size());
  PutField(out, facts.palette.data(), facts.palette.size());
  return out;
}

bool DecodeFacts(const uint8_t* bytes, size_t size, DocumentFacts& facts) {
  const uint8_t* at = bytes;
  const uint8_t* end = bytes + size;
  if (size < 1) return false;
  bool hasSauce = *at++ != 0;
  std::string sauce, font, palette;
  if (!GetField(at, end, sauce) || end - at < 4) return false;
  uint32_t fontHeight = GetUint32(at);
  at += 4;
  // Bytes left over after the palette mean damage as much as missing ones do.
  if (!GetField(at, end, font) || !GetField(at, end, palette) || at != end) return false;
  // A font has 256 bytes for each unit of height: height 16 needs 4096, height 0 an empty font. A
  // negative height was encoded as a huge unsigned number and fails here.
  if (fontHeight > 32 || font.size() != size_t(fontHeight) * 256 ||
      (palette.size() != 0 && palette.size() != 48)) {
    return false;
  }
  SauceRecord record;
  if (hasSauce && DecodeSauce(sauce, record) == 0) return false;
  // Nothing is assigned before this point, so refused bytes leave the caller's facts untouched.
  facts.hasSauce = hasSauce;
  facts.sauce = hasSauce ? record : SauceRecord{};
  facts.fontHeight = int16_t(fontHeight);
  facts.font.assign(font.begin(), font.end());
  facts.palette.assign(palette.begin(), palette.end());
  return true;
}

namespace {
constexpr uint64_t kChecksumPrime = 1099511628211u;

// Four lanes of eight bytes at a time, so a whole layer's check costs
// little beside reading it: a changed word changes its lane for good, since
// each lane's xor and odd multiply can be undone; the tail goes a byte at a
// time.

void AddBlocks(ChecksumRun& run, const uint8_t* bytes, size_t blocks) {
  for (size_t i = 0; i < blocks; ++i) {
    for (int k = 0; k < 4; ++k) {
      uint64_t word;
      // Copied, not cast, because the bytes may not be aligned for a 64-bit read.
      std::memcpy(&word, bytes + i * 32 + size_t(k) * 8, 8);
      run.lanes[k] = (run.lanes[k] ^ word) * kChecksumPrime;
    }
  }
}
}  // namespace

ChecksumRun StartChecksum(uint64_t hash) {
  ChecksumRun run;
  run.hash = hash;
  // Each lane starts from a different value, so four equal words still leave four different lanes.
  run.lanes[0] = hash;
  run.lanes[1] = hash ^ 0x9E3779B97F4A7C15u;
  run.lanes[2] = hash ^ 0xC2B2AE3D27D4EB4Fu;
  run.lanes[3] = hash ^ 0x165667B19E3779F9u;
  return run;
}

void AddToChecksum(ChecksumRun& run, const uint8_t* bytes, size_t size) {
  // An empty vector may give a null pointer, which must not reach memcpy.
  if (size == 0) return;
  run.size += size;
  if (run.partialSize > 0) {
    // Tops up the held bytes first, so blocks fall at the same offsets however the input is cut.
    // Pieces of 20 and 50 bytes: 12 complete the first block, 32 make the second and 6 are held.
    size_t take = std::min(size, sizeof run.partial - run.partialSize);
    std::memcpy(run.partial + run.partialSize, bytes, take);
    run.partialSize += take;
    bytes += take;
    size -= take;
    // Going on with nothing left would reset partialSize below and lose the held bytes.
    if (run.partialSize < sizeof run.partial) return;
    AddBlocks(run, run.partial, 1);
    run.partialSize = 0;
  }
  AddBlocks(run, bytes, size / 32);
  run.partialSize = size % 32;
  std::memcpy(run.partial, bytes + size - run.partialSize, run.partialSize);
}

// Leaves the run unchanged. The lanes are folded in order, then the held bytes, fewer than 32.
uint64_t EndChecksum(const ChecksumRun& run) {
  uint64_t folded = run.hash ^ run.size;
  for (uint64_t lane : run.lanes) folded = (folded ^ lane) * kChecksumPrime;
  for (size_t i = 0; i < run.partialSize; ++i) {
    folded = (folded ^ run.partial[i]) * kChecksumPrime;
  }
  return folded;
}

uint64_t ProjectChecksum(const uint8_t* bytes, size_t size, uint64_t hash) {
  ChecksumRun run = StartChecksum(hash);
  AddToChecksum(run, bytes, size);
  return EndChecksum(run);
}

// Each result seeds the next call, so the order of the four parts counts.
uint64_t StepChecksum(const std::vector<uint8_t>& cellsBefore,
                      const std::vector<uint8_t>& cellsAfter,
                      const std::vector<uint8_t>& factsBefore,
                      const std::vector<uint8_t>& factsAfter) {
  uint64_t hash = ProjectChecksum(cellsBefore.data(), cellsBefore.size());
  // Each part's length goes in too, so bytes moved from one to the next show.
  for (const auto* part : {&cellsAfter, &factsBefore, &factsAfter}) {
    uint64_t length = part->size();
    hash = ProjectChecksum(reinterpret_cast<const uint8_t*>(&length), sizeof length, hash);
    hash = ProjectChecksum(part->data(), part->size(), hash);
  }
  return hash;
}

int64_t PackPlace(const EditPlace& place) {
  auto part = [](int16_t value, int shift) { return int64_t(uint16_t(value)) << shift; };
  return part(place.cursor.column, 0) | part(place.cursor.line, 16) | part(place.topLine, 32) |
         part(place.cursorRow, 48);
}

EditPlace UnpackPlace(int64_t packed) {
  auto part = [packed](int shift) {
    // The cast back to int16_t restores the sign: 0xFFFF becomes -1.
    return int16_t(uint16_t((uint64_t(packed) >> shift) & 0xFFFF));
  };
  return EditPlace{CursorPos{part(0), part(16)}, part(32), part(48)};
}

}  // namespace cellsmith
