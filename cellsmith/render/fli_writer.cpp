#include "cellsmith/render/fli_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/files/safe_write.h"

namespace cellsmith {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kHeaderBytes = 128;
constexpr size_t kFrameHeaderBytes = 16;
constexpr size_t kChunkHeaderBytes = 6;
constexpr uint16_t kFileMagic = 0xAF11;
constexpr uint16_t kFrameMagic = 0xF1FA;
constexpr uint16_t kColourChunk = 11;
constexpr uint16_t kLineDeltaChunk = 12;
constexpr uint16_t kBlackChunk = 13;
constexpr uint16_t kByteRunChunk = 15;
constexpr uint16_t kCopyChunk = 16;

// The longest packet either coding gives: a signed byte's count, kept clear
// of -128, which not every player reads as a copy.
constexpr int kLongestPacket = 127;
// A run repeated shorter than this costs no less than its bytes copied.
constexpr int kShortestLineRun = 4;
constexpr int kShortestByteRun = 3;
// Unchanged pixels in a changed stretch cost a new packet's two bytes when
// skipped: fewer are copied along.
constexpr int kLongestCopiedGap = 2;

void Put16(Bytes& out, unsigned v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t(v >> 8 & 0xFF));
}
void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Set16(Bytes& out, size_t at, unsigned v) {
  out[at] = uint8_t(v & 0xFF);
  out[at + 1] = uint8_t(v >> 8 & 0xFF);
}
void Set32(Bytes& out, size_t at, uint32_t v) {
  Set16(out, at, v & 0xFFFF);
  Set16(out, at + 2, v >> 16);
}

// A chunk with its header, its size made even: players written for 16-bit
// machines expect every chunk to start on a word.
Bytes Chunk(uint16_t type, const Bytes& data) {
  Bytes chunk;
  size_t size = kChunkHeaderBytes + data.size();
  size += size & 1;
  Put32(chunk, uint32_t(size));
  Put16(chunk, type);
  chunk.insert(chunk.end(), data.begin(), data.end());
  chunk.resize(size, 0);
  return chunk;
}

Bytes ColourData(const uint8_t* palette) {
  Bytes data;
  Put16(data, 1);     // one packet
  data.push_back(0);  // from entry 0
  data.push_back(0);  // 0 stands for all 256
  for (size_t i = 0; i < kFliPaletteBytes; ++i) data.push_back(palette[i] & 63);
  return data;
}

int RunLength(const uint8_t* line, int x, int width) {
  int end = x + 1;
  while (end < width && end - x < kLongestPacket && line[end] == line[x]) ++end;
  return end - x;
}

// One line of the byte-run coding: repeats as positive counts, copies as
// negative ones, the line's packet count first (players ignore it; it is
// kept right where it fits).
void ByteRunLine(const uint8_t* line, Bytes& out) {
  size_t countAt = out.size();
  out.push_back(0);
  int packets = 0;
  int x = 0;
  while (x < kFliWidth) {
    int run = RunLength(line, x, kFliWidth);
    if (run >= kShortestByteRun) {
      out.push_back(uint8_t(run));
      out.push_back(line[x]);
      x += run;
    } else {
      int end = x;
      while (end < kFliWidth && end - x < kLongestPacket &&
             RunLength(line, end, kFliWidth) < kShortestByteRun) {
        ++end;
      }
      out.push_back(uint8_t(-(end - x)));
      out.insert(out.end(), line + x, line + end);
      x = end;
    }
    ++packets;
  }
  out[countAt] = uint8_t(std::min(packets, 255));
}

Bytes ByteRunData(const uint8_t* pixels) {
  Bytes data;
  for (int y = 0; y < kFliHeight; ++y) ByteRunLine(pixels + size_t(y) * kFliWidth, data);
  return data;
}

// The packets of pixels [from, to) of a changed stretch of a line, the first
// after `skip` unchanged pixels: copies as positive counts, repeats as
// negative ones.
void LineDeltaStretch(const uint8_t* after, int skip, int from, int to, Bytes& out, int& packets) {
  int x = from;
  while (x < to) {
    int run = std::min(RunLength(after, x, to), kLongestPacket);
    out.push_back(uint8_t(skip));
    skip = 0;
    if (run >= kShortestLineRun) {
      out.push_back(uint8_t(-run));
      out.push_back(after[x]);
      x += run;
    } else {
      int end = x;
      while (end < to && end - x < kLongestPacket && RunLength(after, end, to) < kShortestLineRun) {
        ++end;
      }
      out.push_back(uint8_t(end - x));
      out.insert(out.end(), after + x, after + end);
      x = end;
    }
    ++packets;
  }
}

// One changed line of the line-delta coding: its packet count, then its
// packets.
void LineDeltaLine(const uint8_t* before, const uint8_t* after, Bytes& out) {
  Bytes packetsOut;
  int packets = 0;
  int done = 0;  // pixels the packets so far reach
  int x = 0;
  while (x < kFliWidth) {
    if (before[x] == after[x]) {
      ++x;
      continue;
    }
    int end = x + 1;
    for (int at = end; at < kFliWidth;) {
      if (before[at] != after[at]) {
        end = ++at;
        continue;
      }
      int gap = at;
      while (gap < kFliWidth && before[gap] == after[gap]) ++gap;
      if (gap == kFliWidth || gap - at > kLongestCopiedGap) break;
      at = gap;
    }
    // A skip is one byte: a longer one copies an unchanged pixel to get on.
    int skip = x - done;
    while (skip > 255) {
      packetsOut.push_back(255);
      packetsOut.push_back(1);
      packetsOut.push_back(after[done + 255]);
      ++packets;
      done += 256;
      skip -= 256;
    }
    LineDeltaStretch(after, skip, x, end, packetsOut, packets);
    done = end;
    x = end;
  }
  if (packets > 255) {
    // More packets than the count holds: the whole line copied instead.
    packetsOut.clear();
    packets = 0;
    LineDeltaStretch(after, 0, 0, kFliWidth, packetsOut, packets);
  }
  out.push_back(uint8_t(packets));
  out.insert(out.end(), packetsOut.begin(), packetsOut.end());
}

// Empty when nothing changed.
Bytes LineDeltaData(const uint8_t* before, const uint8_t* after) {
  int top = 0;
  while (top < kFliHeight && std::memcmp(before + size_t(top) * kFliWidth,
                                         after + size_t(top) * kFliWidth, kFliWidth) == 0) {
    ++top;
  }
  if (top == kFliHeight) return {};
  int bottom = kFliHeight - 1;
  while (std::memcmp(before + size_t(bottom) * kFliWidth, after + size_t(bottom) * kFliWidth,
                     kFliWidth) == 0) {
    --bottom;
  }
  Bytes data;
  Put16(data, unsigned(top));
  Put16(data, unsigned(bottom - top + 1));
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* b = before + size_t(y) * kFliWidth;
    const uint8_t* a = after + size_t(y) * kFliWidth;
    if (std::memcmp(b, a, kFliWidth) == 0) {
      data.push_back(0);
    } else {
      LineDeltaLine(b, a, data);
    }
  }
  return data;
}

bool AllBlack(const uint8_t* pixels) {
  return std::all_of(pixels, pixels + kFliPixels, [](uint8_t p) { return p == 0; });
}

// The chunk that turns one picture into the next, the smallest of the
// codings; none when they are the same.
std::vector<Bytes> DeltaChunks(const uint8_t* before, const uint8_t* after) {
  Bytes delta = LineDeltaData(before, after);
  if (delta.empty()) return {};
  if (AllBlack(after)) return {Chunk(kBlackChunk, {})};
  Bytes best = Chunk(kLineDeltaChunk, delta);
  if (best.size() > kFliPixels / 2) {
    Bytes run = Chunk(kByteRunChunk, ByteRunData(after));
    if (run.size() < best.size()) best = std::move(run);
    if (best.size() > kFliPixels) best = Chunk(kCopyChunk, Bytes(after, after + kFliPixels));
  }
  return {best};
}

void AddFrame(FliEncoder& fli, const std::vector<Bytes>& chunks) {
  size_t size = kFrameHeaderBytes;
  for (const Bytes& c : chunks) size += c.size();
  Put32(fli.bytes, uint32_t(size));
  Put16(fli.bytes, kFrameMagic);
  Put16(fli.bytes, unsigned(chunks.size()));
  fli.bytes.resize(fli.bytes.size() + 8, 0);
  for (const Bytes& c : chunks) fli.bytes.insert(fli.bytes.end(), c.begin(), c.end());
}

}  // namespace

int FliSpeedFor(int framesPerSecond) {
  int rate = std::clamp(framesPerSecond, 1, 70);
  return (70 + rate / 2) / rate;
}

void StartFli(FliEncoder& fli, const uint8_t* palette, int speed) {
  fli = FliEncoder{};
  std::memcpy(fli.palette, palette, kFliPaletteBytes);
  fli.bytes.assign(kHeaderBytes, 0);
  Set16(fli.bytes, 4, kFileMagic);
  Set16(fli.bytes, 8, kFliWidth);
  Set16(fli.bytes, 10, kFliHeight);
  Set16(fli.bytes, 12, 8);
  Set16(fli.bytes, 16, unsigned(std::clamp(speed, 0, 0xFFFF)));
}

bool AddFliFrame(FliEncoder& fli, const uint8_t* pixels) {
  if (fli.finished || fli.frames >= kMostFliFrames) return false;
  if (fli.frames == 0) {
    AddFrame(fli, {Chunk(kColourChunk, ColourData(fli.palette)),
                   Chunk(kByteRunChunk, ByteRunData(pixels))});
    fli.first.assign(pixels, pixels + kFliPixels);
  } else {
    AddFrame(fli, DeltaChunks(fli.last.data(), pixels));
  }
  fli.last.assign(pixels, pixels + kFliPixels);
  ++fli.frames;
  return true;
}

void FinishFli(FliEncoder& fli) {
  if (fli.finished) return;
  if (fli.frames > 0) AddFrame(fli, DeltaChunks(fli.last.data(), fli.first.data()));
  Set32(fli.bytes, 0, uint32_t(fli.bytes.size()));
  Set16(fli.bytes, 6, unsigned(fli.frames));
  fli.finished = true;
}

std::vector<uint8_t> WriteFli(const std::vector<std::vector<uint8_t>>& pictures,
                              const uint8_t* palette, int speed) {
  FliEncoder fli;
  StartFli(fli, palette, speed);
  for (const auto& picture : pictures) {
    if (picture.size() < kFliPixels || !AddFliFrame(fli, picture.data())) break;
  }
  FinishFli(fli);
  return std::move(fli.bytes);
}

int WriteFliFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  return platform::ReplaceFile(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace cellsmith
