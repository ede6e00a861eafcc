/*
 * Builds FLI and FLC data from known images, from single packets up to whole files. The data
 * nests: line encoders write packets, the chunk builders collect them and pass them to Chunk for
 * the header, Frame joins chunks and FileWith joins frames. Sizes are computed from the finished
 * inner parts, so the work goes from the inside out, while frame and chunk counts can be given by
 * the caller and may differ from what is held. FrameBetween and Animation pick the chunks for a
 * pair or a row of images, and TestImages supplies the pictures.
 */
#include "tests/reelpak/fli_encoder.h"

#include <cstring>
#include <stdexcept>

#include "platform/vga/fli_kit.h"

namespace fli_test {
namespace {

constexpr int W = platform::kVgaWidth;
constexpr int H = platform::kVgaHeight;

// Packets of one line of byte run: repeats of 3 or more, else literals.
void ByteRunLine(const uint8_t* line, int width, Bytes& out) {
  // The packet count comes before the packets but is known only after them, so its place is held
  // and filled in at the end. An index is kept, not a pointer, because out may move as it grows.
  size_t count_at = out.size();
  out.push_back(0);
  int packets = 0;
  int x = 0;
  while (x < width) {
    int run = 1;
    while (x + run < width && run < 127 && line[x + run] == line[x]) ++run;
    // In a byte run a positive count repeats one byte and a negative one copies literals;
    // DeltaLine uses the signs the other way round. Counts stop at 127 to fit a signed byte.
    if (run >= 3) {
      out.push_back(uint8_t(run));
      out.push_back(line[x]);
      x += run;
    } else {
      int lit = 0;
      // Collects literals until three equal pixels begin, which are left to the next repeat. For 1
      // 2 2 2 it stops after the 1, giving the packets -1, 1 and 3, 2. A pair is not worth a break
      // and stays among the literals.
      while (x + lit < width && lit < 127) {
        int ahead = 1;
        while (x + lit + ahead < width && ahead < 3 && line[x + lit + ahead] == line[x + lit])
          ++ahead;
        if (ahead >= 3) break;
        ++lit;
      }
      if (lit == 0) lit = 1;
      out.push_back(uint8_t(int8_t(-lit)));
      out.insert(out.end(), line + x, line + x + lit);
      x += lit;
    }
    ++packets;
  }
  // On a 320-pixel line the count stays well below 255: the worst case, one literal and then a
  // repeat of three, makes two packets for 4 pixels, or 160.
  out[count_at] = uint8_t(packets > 255 ? 255 : packets);
}

// Packets of one changed line of a line delta.
void DeltaLine(const uint8_t* before, const uint8_t* after, int width, Bytes& out) {
  Bytes packets;
  int count = 0;
  int x = 0;
  int last = 0;  // x after the last packet
  while (true) {
    while (x < width && before[x] == after[x]) ++x;
    if (x >= width) break;
    // Skips count from the end of the packet before, not from the start of the line.
    int gap = x - last;
    while (gap > 255) {
      // A skip holds at most 255: copy one unchanged pixel to get further.
      packets.push_back(255);
      packets.push_back(1);
      packets.push_back(after[last + 255]);
      // With the first change at x = 300, this packet skips 255 and copies pixel 255, last becomes
      // 256 and the gap left is 44. The copied pixel lies before x, so it is an unchanged one and
      // writing it alters nothing.
      last += 256;
      gap -= 256;
      ++count;
    }
    int end = x;
    while (end < width && end - x < 127 && before[end] != after[end]) ++end;
    // A stretch of changed pixels becomes a repeat only if it has one value throughout. Changed to
    // 5 5 5 6, it is copied as four bytes, not split. One of more than 127 pixels goes on in
    // another packet with a skip of 0.
    int run = 1;
    while (x + run < end && after[x + run] == after[x]) ++run;
    packets.push_back(uint8_t(gap));
    if (run == end - x && run >= 2) {
      packets.push_back(uint8_t(int8_t(-run)));
      packets.push_back(after[x]);
    } else {
      packets.push_back(uint8_t(end - x));
      packets.insert(packets.end(), after + x, after + end);
    }
    ++count;
    x = last = end;
  }
  // The count has a single byte. Lines of 320 pixels can't get here, as changes at every other
  // pixel make 160 packets, but a wider picture can.
  if (count > 255) throw std::runtime_error("too many packets in a line for the test encoder");
  out.push_back(uint8_t(count));
  out.insert(out.end(), packets.begin(), packets.end());
}

}  // namespace

void Put16(Bytes& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

// Low half first, so that the four bytes come out in little-endian order: 0x00011170 is stored as
// 70 11 01 00.
void Put32(Bytes& out, uint32_t v) {
  Put16(out, uint16_t(v));
  Put16(out, uint16_t(v >> 16));
}

Bytes Chunk(uint16_t type, const Bytes& data) {
  Bytes out;
  // The stored size includes the header, so a chunk without data says 6.
  Put32(out, uint32_t(data.size() + platform::kFliChunkHeaderBytes));
  Put16(out, type);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes ColourChunk(const uint8_t* before, const uint8_t* after) {
  Bytes data;
  // Holds the place of the packet count, which is written at the end of the function.
  Put16(data, 0);
  uint16_t packets = 0;
  int done = 0;  // entries passed so far
  int e = 0;
  while (e < 256) {
    if (std::memcmp(before + e * 3, after + e * 3, 3) == 0) {
      ++e;
      continue;
    }
    int end = e;
    while (end < 256 && std::memcmp(before + end * 3, after + end * 3, 3) != 0) ++end;
    data.push_back(uint8_t(e - done));
    // If all 256 entries differ, the count wraps to 0, which is just how the format writes 256.
    // The skip can't wrap, because e stays below 256.
    data.push_back(uint8_t(end - e));
    data.insert(data.end(), after + e * 3, after + end * 3);
    ++packets;
    done = e = end;
  }
  data[0] = uint8_t(packets);
  data[1] = uint8_t(packets >> 8);
  return Chunk(platform::kFliColour, data);
}

namespace {

// One packet that sets all 256 entries.
Bytes AllEntries(uint16_t type, const uint8_t* values) {
  Bytes data;
  // One packet with a skip of 0. The values go in as given, without being cut to six bits, so
  // their range is up to the caller.
  Put16(data, 1);
  data.push_back(0);
  data.push_back(0);  // 0 entries means 256
  data.insert(data.end(), values, values + platform::kDacBytes);
  return Chunk(type, data);
}

}  // namespace

Bytes FullColourChunk(const uint8_t* dac) { return AllEntries(platform::kFliColour, dac); }

Bytes ByteRunChunk(const uint8_t* pixels, int width, int height) {
  Bytes data;
  for (int y = 0; y < height; ++y) ByteRunLine(pixels + y * width, width, data);
  return Chunk(platform::kFliByteRun, data);
}

Bytes CopyChunk(const uint8_t* pixels, int width, int height) {
  return Chunk(platform::kFliCopy, Bytes(pixels, pixels + size_t(width) * size_t(height)));
}

Bytes BlackChunk() { return Chunk(platform::kFliBlack, {}); }

Bytes LineDeltaChunk(const uint8_t* before, const uint8_t* after, int width, int height) {
  int first = 0;
  while (first < height && std::memcmp(before + first * width, after + first * width, width) == 0)
    ++first;
  int last = height - 1;
  while (last >= first && std::memcmp(before + last * width, after + last * width, width) == 0)
    --last;
  Bytes data;
  // Equal pictures still give a valid chunk, one with zero lines. It has to be caught here, as
  // last would be below first.
  if (first >= height) {
    Put16(data, 0);
    Put16(data, 0);
    return Chunk(platform::kFliLineDelta, data);
  }
  Put16(data, uint16_t(first));
  Put16(data, uint16_t(last - first + 1));
  for (int y = first; y <= last; ++y) DeltaLine(before + y * width, after + y * width, width, data);
  return Chunk(platform::kFliLineDelta, data);
}

Bytes WordDeltaChunk(const uint8_t* before, const uint8_t* after, int width, int height) {
  Bytes data;
  // Holds the place of the line count. That counts only lines with changes, not those passed by a
  // skip.
  Put16(data, 0);
  uint16_t lines = 0;
  int skipped = 0;  // unchanged lines not yet passed
  for (int y = 0; y < height; ++y) {
    const uint8_t* b = before + y * width;
    const uint8_t* a = after + y * width;
    if (std::memcmp(b, a, size_t(width)) == 0) {
      ++skipped;
      continue;
    }
    // The top two bits tell the words before a line's packets apart: 11 is a line skip, 10 the
    // last pixel, 00 the packet count. Three skipped lines are written as 0xFFFD, a last pixel of
    // 0x42 as 0x8042. The packet count must come last, as the packets follow it. Unchanged lines
    // at the bottom are never written.
    if (skipped > 0) Put16(data, uint16_t(-skipped));
    skipped = 0;
    // An odd width leaves a last pixel that no word covers.
    if (width % 2 == 1 && b[width - 1] != a[width - 1])
      Put16(data, uint16_t(0x8000 | a[width - 1]));
    // At a width of 321 there are 160 words, and pixel 320 was dealt with above. If that pixel
    // alone changed, the line gets a packet count of 0.
    int words = width / 2;
    Bytes packets;
    int count = 0;
    int w = 0;
    int last = 0;  // word after the last packet
    auto same = [&](int k) { return b[2 * k] == a[2 * k] && b[2 * k + 1] == a[2 * k + 1]; };
    while (true) {
      while (w < words && same(w)) ++w;
      if (w >= words) break;
      int gap = w - last;
      while (gap > 127) {
        // A skip holds at most 255 bytes: copy one unchanged word to get on.
        packets.push_back(254);
        packets.push_back(1);
        packets.push_back(a[2 * (last + 127)]);
        packets.push_back(a[2 * (last + 127) + 1]);
        // Gaps are counted in words but stored in bytes, so 127 words is the longest skip. With
        // the first change at word 150, this packet skips 254 bytes and copies word 127, last
        // becomes 128, and the 22 words left are stored as 44.
        last += 128;
        gap -= 128;
        ++count;
      }
      int end = w;
      while (end < words && end - w < 127 && !same(end)) ++end;
      int run = 1;
      while (w + run < end && a[2 * (w + run)] == a[2 * w] &&
             a[2 * (w + run) + 1] == a[2 * w + 1]) {
        ++run;
      }
      packets.push_back(uint8_t(gap * 2));
      // Here the count is in words: -3 is followed by one word and fills six pixels.
      if (run == end - w && run >= 2) {
        packets.push_back(uint8_t(int8_t(-run)));
        packets.push_back(a[2 * w]);
        packets.push_back(a[2 * w + 1]);
      } else {
        packets.push_back(uint8_t(end - w));
        packets.insert(packets.end(), a + 2 * w, a + 2 * end);
      }
      ++count;
      w = last = end;
    }
    Put16(data, uint16_t(count));
    data.insert(data.end(), packets.begin(), packets.end());
    ++lines;
  }
  data[0] = uint8_t(lines);
  data[1] = uint8_t(lines >> 8);
  return Chunk(platform::kFlcWordDelta, data);
}

Bytes Colour256Chunk(const uint8_t* rgb) { return AllEntries(platform::kFlcColour256, rgb); }

// The size is always the true one; only the count is taken on trust from the caller, so a test can
// claim 900 chunks and hold one.
Bytes Frame(const std::vector<Bytes>& chunks, uint16_t claimed_count) {
  Bytes out;
  size_t size = platform::kFliFrameHeaderBytes;
  for (const Bytes& c : chunks) size += c.size();
  Put32(out, uint32_t(size));
  Put16(out, platform::kFliFrameMagic);
  Put16(out, claimed_count);
  // Eight bytes are written by now; this fills the header with zeros up to its full length, and
  // must come before the chunks are added.
  out.resize(platform::kFliFrameHeaderBytes, 0);
  for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
  return out;
}

Bytes Frame(const std::vector<Bytes>& chunks) { return Frame(chunks, uint16_t(chunks.size())); }

namespace {

Bytes FileWith(uint16_t magic, int width, int height, uint16_t frame_count,
               const std::vector<Bytes>& frames) {
  Bytes out;
  size_t size = platform::kFliHeaderBytes;
  for (const Bytes& f : frames) size += f.size();
  Put32(out, uint32_t(size));
  Put16(out, magic);
  // Stored as given and not compared with frames, because the ring frame is held in the file but
  // not counted.
  Put16(out, frame_count);
  Put16(out, uint16_t(width));
  Put16(out, uint16_t(height));
  Put16(out, 8);
  Put16(out, 0);
  Put16(out, 5);
  out.resize(platform::kFliHeaderBytes, 0);
  for (const Bytes& f : frames) out.insert(out.end(), f.begin(), f.end());
  return out;
}

}  // namespace

Bytes File(uint16_t frame_count, const std::vector<Bytes>& frames) {
  return FileWith(platform::kFliMagic, W, H, frame_count, frames);
}

Bytes FlcFile(int width, int height, uint16_t frame_count, const std::vector<Bytes>& frames) {
  return FileWith(platform::kFlcMagic, width, height, frame_count, frames);
}

Bytes PrefixChunk(size_t size) {
  Bytes out;
  Put32(out, uint32_t(size));
  Put16(out, platform::kFlcPrefixMagic);
  // The size covers the header too. A size below 6 would cut the header short, since resize also
  // shrinks.
  out.resize(size, 0xAB);
  return out;
}

// The result is right only if before is what the decoder shows at that moment. Byte run and copy
// carry the full picture and use before for the palette alone. kBlack ignores the pixels of after,
// so it fits only an after that is all black.
Bytes FrameBetween(const Image& before, const Image& after, Coding coding) {
  std::vector<Bytes> chunks;
  if (before.dac != after.dac) chunks.push_back(ColourChunk(before.dac.data(), after.dac.data()));
  switch (coding) {
    case Coding::kByteRun: chunks.push_back(ByteRunChunk(after.pixels.data())); break;
    case Coding::kCopy: chunks.push_back(CopyChunk(after.pixels.data())); break;
    case Coding::kBlack: chunks.push_back(BlackChunk()); break;
    case Coding::kLineDelta:
      // For equal pictures the chunk is left out. If the palettes are equal too, the frame has no
      // chunks at all and is just its header.
      if (before.pixels != after.pixels) {
        chunks.push_back(LineDeltaChunk(before.pixels.data(), after.pixels.data()));
      }
      break;
  }
  return Frame(chunks);
}

Bytes Animation(const std::vector<Image>& images, bool ring, Coding first) {
  std::vector<Bytes> frames;
  Image blank;
  // The first frame sets the whole palette and picture, so it doesn't depend on what was shown
  // before. It reads images[0], so images must not be empty. Any coding but kCopy ends up as a
  // byte run.
  std::vector<Bytes> chunks{FullColourChunk(images[0].dac.data())};
  chunks.push_back(first == Coding::kCopy ? CopyChunk(images[0].pixels.data())
                                          : ByteRunChunk(images[0].pixels.data()));
  frames.push_back(Frame(chunks));
  for (size_t k = 1; k < images.size(); ++k) {
    frames.push_back(FrameBetween(images[k - 1], images[k], Coding::kLineDelta));
  }
  // Brings the display back to images[0], so that a loop can go on with the second frame. With 8
  // images the file holds 9 frames and its header says 8.
  if (ring) frames.push_back(FrameBetween(images.back(), images[0], Coding::kLineDelta));
  return File(uint16_t(images.size()), frames);
}

std::vector<Image> TestImages(int count) {
  std::vector<Image> images(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    Image& img = images[size_t(k)];
    for (int e = 0; e < 256; ++e) {
      // The division keeps a palette for three images: 0 to 2 have shift 0, 3 to 5 shift 7.
      // Masking with 63 keeps values within the six bits of the DAC, so they read back unchanged.
      int shift = (k / 3) * 7;
      img.dac[size_t(e * 3)] = uint8_t((e + shift) & 63);
      img.dac[size_t(e * 3 + 1)] = uint8_t((e / 4 + shift) & 63);
      img.dac[size_t(e * 3 + 2)] = uint8_t((63 - e) & 63);
    }
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        // Blocks 16 pixels wide give the byte run its repeats. They don't depend on k, so outside
        // the bands two images are equal.
        uint8_t v = uint8_t((x / 16 + y / 10) * 3);
        // A band that moves down with k, with noise that forces literals.
        if (y >= (k * 17) % H && y < (k * 17) % H + 12) v = uint8_t(k * 31 + (x * 7 ^ y * 13));
        // The band is 12 lines high and moves by 17, so those of neighbouring images don't overlap
        // until it starts again from the top.
        img.pixels[size_t(y * W + x)] = v;
      }
    }
  }
  return images;
}

}  // namespace fli_test
