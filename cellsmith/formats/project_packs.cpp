/*
 * Packs a list of step rows into one zlib blob and unpacks it again. PackSteps writes the rows'
 * fields into a plain buffer, deflates it and puts the plain length in front; UnpackSteps reads
 * that length, inflates and walks the fields in the same order. Nothing in the blob names or tags
 * a field, so a change to the order on one side must be made on the other, and packs already
 * written stop decoding.
 */
#include "cellsmith/formats/project_packs.h"

#include <zlib.h>

#include "cellsmith/formats/project_codec.h"

namespace cellsmith {
namespace {

// The most cells one pack may unpack to: far beyond any pack a save makes
// (a few thousand steps), low enough that a forged length cannot take the
// memory.
constexpr uint64_t kMostPackBytes = uint64_t(512) * 1024 * 1024;

// Seven bits to a byte, lowest first, the top bit set on all but the last: 300 becomes AC 02.
void PutNumber(std::vector<uint8_t>& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(uint8_t(value | 0x80));
    value >>= 7;
  }
  out.push_back(uint8_t(value));
}

// The sign moves to the lowest bit so that small negatives stay short: -3 is written as 5, 3 as 6.
void PutSigned(std::vector<uint8_t>& out, int64_t value) {
  PutNumber(out, (uint64_t(value) << 1) ^ uint64_t(value >> 63));
}

void PutBytes(std::vector<uint8_t>& out, const uint8_t* bytes, size_t size) {
  PutNumber(out, size);
  out.insert(out.end(), bytes, bytes + size);
}

// A failed read clears ok and nothing sets it again, so callers can read several fields and test
// once.
struct Reader {
  const uint8_t* at;
  const uint8_t* end;
  bool ok = true;

  uint64_t Number() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at == end) break;
      uint8_t byte = *at++;
      value |= uint64_t(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    ok = false;
    return 0;
  }
  int64_t Signed() {
    uint64_t value = Number();
    return int64_t(value >> 1) ^ -int64_t(value & 1);
  }
  std::vector<uint8_t> Bytes() {
    uint64_t size = Number();
    // Compared with what is left, not added to the pointer, so a huge size cannot overflow it.
    if (!ok || size > uint64_t(end - at)) {
      ok = false;
      return {};
    }
    std::vector<uint8_t> bytes(at, at + size);
    at += size;
    return bytes;
  }
};

}  // namespace

std::vector<uint8_t> PackSteps(const std::vector<StepRow>& rows) {
  std::vector<uint8_t> plain;
  PutNumber(plain, rows.size());
  int64_t sequence = 0, time = 0, before = 0, after = 0;
  for (const StepRow& row : rows) {
    // The first row is measured from zero: sequences 41, 42, 43 go out as 41, 1, 1.
    PutSigned(plain, row.sequence - sequence);
    PutSigned(plain, row.time - time);
    int64_t placeBefore = PackPlace(row.before);
    int64_t placeAfter = PackPlace(row.after);
    PutSigned(plain, placeBefore - before);
    PutSigned(plain, placeAfter - after);
    sequence = row.sequence;
    time = row.time;
    before = placeBefore;
    after = placeAfter;
    // The low two bits hold taken, 4 marks facts and 8 a resize: taken 1 with both gives 13.
    PutNumber(plain, uint64_t(row.taken) | (row.hasFacts ? 4 : 0) | (row.Resized() ? 8 : 0));
    // A frame or layer of -1 takes ten bytes here; the reader gets it back from the low 16 bits.
    PutNumber(plain, uint64_t(row.frame));
    PutNumber(plain, uint64_t(row.layer));
    PutNumber(plain, uint64_t(row.columnsAfter));
    PutNumber(plain, uint64_t(row.linesAfter));
    if (row.Resized()) {
      PutNumber(plain, uint64_t(row.columnsBefore));
      PutNumber(plain, uint64_t(row.linesBefore));
    }
    PutBytes(plain, row.cellsBefore.data(), row.cellsBefore.size());
    PutBytes(plain, row.cellsAfter.data(), row.cellsAfter.size());
    if (row.hasFacts) {
      PutBytes(plain, row.factsBefore.data(), row.factsBefore.size());
      PutBytes(plain, row.factsAfter.data(), row.factsAfter.size());
    }
    PutBytes(plain, reinterpret_cast<const uint8_t*>(row.artist.data()), row.artist.size());
  }
  // The plain length first, so the reader knows what to make room for.
  std::vector<uint8_t> out;
  PutNumber(out, plain.size());
  size_t head = out.size();
  uLongf packed = compressBound(uLong(plain.size()));
  out.resize(head + packed);
  if (compress2(out.data() + head, &packed, plain.data(), uLong(plain.size()), 6) != Z_OK) {
    return {};
  }
  // compressBound gave the worst case; packed now holds the real size.
  out.resize(head + packed);
  return out;
}

bool UnpackSteps(const uint8_t* bytes, size_t size, std::vector<StepRow>& rows) {
  Reader head{bytes, bytes + size};
  uint64_t plainSize = head.Number();
  if (!head.ok || plainSize > kMostPackBytes) return false;
  std::vector<uint8_t> plain(plainSize);
  uLongf got = uLongf(plainSize);
  // A stream that inflates to less than the stated length still returns Z_OK, hence the second
  // test.
  if (uncompress(plain.data(), &got, head.at, uLong(head.end - head.at)) != Z_OK ||
      got != plainSize) {
    return false;
  }
  Reader in{plain.data(), plain.data() + plain.size()};
  uint64_t count = in.Number();
  // Each row takes more than one byte, so a larger count cannot be true.
  if (!in.ok || count > plainSize) return false;
  int64_t sequence = 0, time = 0, before = 0, after = 0;
  for (uint64_t i = 0; i < count && in.ok; ++i) {
    StepRow row;
    sequence += in.Signed();
    time += in.Signed();
    before += in.Signed();
    after += in.Signed();
    row.sequence = sequence;
    row.time = time;
    row.before = UnpackPlace(before);
    row.after = UnpackPlace(after);
    uint64_t kind = in.Number();
    if ((kind & 3) > 2) return false;
    row.taken = StepTaken(kind & 3);
    row.hasFacts = (kind & 4) != 0;
    row.frame = int(int16_t(in.Number() & 0xFFFF));
    row.layer = int(int16_t(in.Number() & 0xFFFF));
    row.columnsAfter = int16_t(in.Number() & 0x7FFF);
    row.linesAfter = int16_t(in.Number() & 0x7FFF);
    // Sizes before are stored only for a resize; otherwise they equal those after.
    row.columnsBefore = row.columnsAfter;
    row.linesBefore = row.linesAfter;
    if ((kind & 8) != 0) {
      row.columnsBefore = int16_t(in.Number() & 0x7FFF);
      row.linesBefore = int16_t(in.Number() & 0x7FFF);
    }
    row.cellsBefore = in.Bytes();
    row.cellsAfter = in.Bytes();
    if (row.hasFacts) {
      row.factsBefore = in.Bytes();
      row.factsAfter = in.Bytes();
    }
    std::vector<uint8_t> artist = in.Bytes();
    row.artist.assign(artist.begin(), artist.end());
    // Rows are appended, and those read before a failure stay in the list when false is returned.
    rows.push_back(std::move(row));
  }
  // Bytes left over after the last row also refuse the pack.
  return in.ok && in.at == in.end;
}

}  // namespace cellsmith
