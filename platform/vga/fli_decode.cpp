// The frame decoder. Built for speed even where the rest of the program is
// built for size (see vga.cmake): short runs are moved with a few word-sized
// loads and stores instead of a call or a string instruction each.
#include <cstring>

#include "platform/vga/fli_kit.h"

namespace platform {
namespace {

template <typename Word>
Word Load(const uint8_t* s) {
  Word v;
  std::memcpy(&v, s, sizeof v);
  return v;
}
template <typename Word>
void Store(uint8_t* d, Word v) {
  std::memcpy(d, &v, sizeof v);
}

// n bytes (sizeof (Word) to twice that) as two words, the second ending at
// the last byte and overlapping the first where n is less than twice.
template <typename Word>
void CopyTwoWords(uint8_t* d, const uint8_t* s, size_t n) {
  Word first = Load<Word>(s);
  Word last = Load<Word>(s + n - sizeof(Word));
  Store(d, first);
  Store(d + n - sizeof(Word), last);
}
template <typename Word>
void FillTwoWords(uint8_t* d, Word pattern, size_t n) {
  Store(d, pattern);
  Store(d + n - sizeof(Word), pattern);
}

// Sixteen bytes as one store where the machine has them (every x86-64 does):
// a frame of short runs is bound by the number of stores.
typedef uint64_t Wide __attribute__((vector_size(16)));

// Exactly n bytes, in words, with no call and no loop up to 32. Every run
// of every packet comes through here: kept inline whatever the compiler
// would weigh. The size classes are tested as a tree, short ones first:
// most runs in real frames are a few bytes.
[[gnu::always_inline]] inline void CopyBytes(uint8_t* d, const uint8_t* s, size_t n) {
  if (n < 8) {
    if (n >= 4) {
      CopyTwoWords<uint32_t>(d, s, n);
    } else if (n >= 2) {
      CopyTwoWords<uint16_t>(d, s, n);
    } else if (n == 1) {
      d[0] = s[0];
    }
  } else if (n <= 16) {
    CopyTwoWords<uint64_t>(d, s, n);
  } else if (n <= 32) {
    CopyTwoWords<Wide>(d, s, n);
  } else {
    for (size_t i = 0; i + 16 < n; i += 16) Store(d + i, Load<Wide>(s + i));
    Store(d + n - 16, Load<Wide>(s + n - 16));
  }
}

// Exactly n bytes of a pattern that repeats every byte, or every two bytes
// when n is even (then every overlapping store keeps the pattern's phase).
[[gnu::always_inline]] inline void FillPattern(uint8_t* d, uint64_t pattern, size_t n) {
  if (n < 8) {
    if (n >= 4) {
      FillTwoWords<uint32_t>(d, uint32_t(pattern), n);
    } else if (n >= 2) {
      FillTwoWords<uint16_t>(d, uint16_t(pattern), n);
    } else if (n == 1) {
      d[0] = uint8_t(pattern);
    }
  } else if (n < 16) {
    FillTwoWords<uint64_t>(d, pattern, n);
  } else {
    Wide wide = {pattern, pattern};
    for (size_t i = 0; i + 16 < n; i += 16) Store(d + i, wide);
    Store(d + n - 16, wide);
  }
}

constexpr uint64_t kEveryByte = 0x0101010101010101;
constexpr uint64_t kEveryWord = 0x0001000100010001;

// Every byte value repeated across a 16-byte word: one load instead of a
// multiply and two moves between register files for each run.
struct splats {
  Wide of[256];
};
constexpr splats MakeSplats() {
  splats t{};
  for (unsigned v = 0; v < 256; ++v) t.of[v] = Wide{v * kEveryByte, v * kEveryByte};
  return t;
}
alignas(16) constexpr splats kSplats = MakeSplats();

Wide Splat(uint8_t value) { return kSplats.of[value]; }

// Where the picture lies on the screen: its lines are kVgaWidth apart.
struct canvas {
  uint8_t* origin;
  size_t width;
  size_t height;
  uint8_t* Line(size_t y) const { return origin + y * size_t(kVgaWidth); }
};

// Of count pixels from x, how many fall on a line of the picture.
size_t OnLine(size_t x, size_t count, size_t width) {
  size_t room = x < width ? width - x : 0;
  return count < room ? count : room;
}

// The Put functions take everything by value and answer whether the run
// fitted on the line: byte stores may alias anything, so values read through
// a pointer would be read again after every one.

// Copies count bytes of data onto the line from x.
[[gnu::always_inline]] inline bool PutCopy(uint8_t* row, size_t x, const uint8_t* from,
                                           size_t count, size_t width) {
  size_t shown = OnLine(x, count, width);
  if (shown > 0) CopyBytes(row + x, from, shown);
  return shown == count;
}

[[gnu::always_inline]] inline bool PutFill(uint8_t* row, size_t x, uint8_t value, size_t count,
                                           size_t width) {
  size_t shown = OnLine(x, count, width);
  if (shown > 0) FillPattern(row + x, value * kEveryByte, shown);
  return shown == count;
}

// Two bytes repeated; a run cut by the line's end may end on the first.
[[gnu::always_inline]] inline bool PutWordFill(uint8_t* row, size_t x, uint8_t first,
                                               uint8_t second, size_t count, size_t width) {
  size_t shown = OnLine(x, count, width);
  if (shown == 0) return count == 0;
  FillPattern(row + x, (first | unsigned(second) << 8) * kEveryWord, shown & ~size_t(1));
  if ((shown & 1) != 0) row[x + shown - 1] = first;
  return shown == count;
}

// Palette packets. Six-bit entries keep the low six bits the DAC would keep;
// eight-bit ones (the later format's 256-level chunk) keep the high six.
bool DecodeColour(const uint8_t* p, size_t n, uint8_t* dac, bool eight_bit) {
  if (n < 2) return false;
  unsigned packets = fli_le16(p);
  size_t at = 2;
  size_t entry = 0;
  bool intact = true;
  for (unsigned k = 0; k < packets; ++k) {
    if (n - at < 2) return false;
    entry += p[at];
    size_t count = p[at + 1] == 0 ? 256 : p[at + 1];
    at += 2;
    for (size_t c = 0; c < count; ++c, ++entry, at += 3) {
      if (n - at < 3) return false;
      if (entry >= 256) {
        intact = false;
        continue;
      }
      for (size_t i = 0; i < 3; ++i) {
        dac[entry * 3 + i] = eight_bit ? uint8_t(p[at + i] >> 2) : uint8_t(p[at + i] & 63);
      }
    }
  }
  return intact;
}

// The packets of one line of a delta, in units of one pixel (line delta) or
// two (the later format's word delta): a skip, then a size, positive to copy
// that many units of data, negative to repeat the next unit. False when the
// data ends first.
template <size_t kUnit>
bool DeltaPackets(const uint8_t* p, size_t n, size_t& at, unsigned packets, size_t width,
                  uint8_t* row, bool* intact) {
  size_t pos = at;
  size_t x = 0;
  bool whole = true;
  bool more = true;
  unsigned k = 0;
  // While the longest packet there can be still fits in the data, a packet
  // is checked only against the line's end; one that would cross it, and
  // the chunk's last packets, go the careful way below.
  constexpr size_t kLongest = 2 + 127 * kUnit;
  if (n >= kLongest) {
    for (; k < packets && pos <= n - kLongest; ++k) {
      // The size as a byte of its own: where the next packet starts hangs on
      // it, and a sign-extending load is the shortest way to it.
      int size = int8_t(p[pos + 1]);
      size_t start = x + p[pos];
      if (size > 0) {
        size_t count = size_t(size) * kUnit;
        if (start + count > width) break;
        CopyBytes(row + start, p + pos + 2, count);
        pos += 2 + count;
        x = start + count;
      } else if (size < 0) {
        size_t count = size_t(-size) * kUnit;
        if (start + count > width) break;
        if constexpr (kUnit == 1) {
          FillPattern(row + start, p[pos + 2] * kEveryByte, count);
        } else {
          FillPattern(row + start, fli_le16(p + pos + 2) * kEveryWord, count);
        }
        pos += 2 + kUnit;
        x = start + count;
      } else {
        pos += 2;
        x = start;
      }
    }
  }
  for (; k < packets && more; ++k) {
    if (n - pos < 2) {
      more = false;
      break;
    }
    x += p[pos];
    int size = int8_t(p[pos + 1]);
    pos += 2;
    if (size > 0) {
      size_t count = size_t(size) * kUnit;
      if (n - pos < count) {
        PutCopy(row, x, p + pos, n - pos, width);
        more = false;
        break;
      }
      whole = PutCopy(row, x, p + pos, count, width) && whole;
      pos += count;
      x += count;
    } else if (size < 0) {
      if (n - pos < kUnit) {
        more = false;
        break;
      }
      size_t count = size_t(-size) * kUnit;
      if constexpr (kUnit == 1) {
        whole = PutFill(row, x, p[pos], count, width) && whole;
      } else {
        whole = PutWordFill(row, x, p[pos], p[pos + 1], count, width) && whole;
      }
      pos += kUnit;
      x += count;
    }
  }
  at = pos;
  if (!whole) *intact = false;
  return more;
}

bool DecodeLineDelta(const uint8_t* p, size_t n, const canvas& c) {
  if (n < 4) return false;
  size_t y = fli_le16(p);
  unsigned lines = fli_le16(p + 2);
  size_t at = 4;
  bool intact = true;
  for (unsigned l = 0; l < lines; ++l, ++y) {
    if (at >= n || y >= c.height) return false;
    unsigned packets = p[at++];
    if (!DeltaPackets<1>(p, n, at, packets, c.width, c.Line(y), &intact)) return false;
  }
  return intact;
}

bool DecodeByteRun(const uint8_t* p, size_t n, const canvas& c) {
  const size_t width = c.width;
  size_t at = 0;
  bool intact = true;
  for (size_t y = 0; y < c.height; ++y) {
    // The line's packet count is unreliable in files: the line ends when its
    // pixels are filled.
    if (at >= n) return false;
    ++at;
    uint8_t* row = c.Line(y);
    size_t x = 0;
    // Before the line's last packet every packet has taken at most two bytes
    // a pixel, and the last takes at most 128: where that much is left the
    // data cannot end within the line and only the line's end is checked. A
    // run that would cross it, or an empty packet (it takes no pixel), goes
    // the careful way below. The runs go to a line of their own in whole
    // 16-byte stores, each reaching up to 15 bytes past its run's end (the
    // next run writes over them), and what they filled is then copied onto
    // the picture: no store depends on the run's length, and nothing but
    // the runs' own pixels reaches the picture whatever the data holds.
    if (n - at >= 2 * width + 128) {
      alignas(16) uint8_t line[kVgaWidth + 16];
      uint8_t* d = line;
      const uint8_t* q = p + at;
      // The pixels still to fill rather than a position: one subtraction
      // both checks a run against the line's end and tells when it is full.
      size_t left = width;
      while (left != 0) {
        int size = int8_t(q[0]);
        if (size > 0) {
          size_t count = unsigned(size);
          if (__builtin_sub_overflow(left, count, &left)) break;
          Wide pattern = Splat(q[1]);
          Store(d, pattern);
          // The test the loop would make anyway, said outright: the compiler
          // then keeps the loop off the way of short runs (15 % faster).
          if (count > 16) {
            for (size_t i = 16; i < count; i += 16) Store(d + i, pattern);
          }
          q += 2;
          d += count;
        } else if (size < 0) {
          size_t count = unsigned(-size);
          if (__builtin_sub_overflow(left, count, &left)) break;
          // Reads up to 15 bytes past the run: the bound above leaves them.
          Store(d, Load<Wide>(q + 1));
          if (count > 16) {
            for (size_t i = 16; i < count; i += 16) Store(d + i, Load<Wide>(q + 1 + i));
          }
          q += 1 + count;
          d += count;
        } else {
          break;
        }
      }
      x = size_t(d - line);
      at = size_t(q - p);
      std::memcpy(row, line, x);
    }
    while (x < width) {
      if (at >= n) return false;
      int size = int8_t(p[at++]);
      if (size > 0) {
        if (at >= n) return false;
        intact = PutFill(row, x, p[at++], size_t(size), width) && intact;
        x += size_t(size);
      } else if (size < 0) {
        size_t count = size_t(-size);
        if (n - at < count) {
          PutCopy(row, x, p + at, n - at, width);
          return false;
        }
        intact = PutCopy(row, x, p + at, count, width) && intact;
        at += count;
        x += count;
      } else {
        intact = false;
      }
    }
  }
  return intact;
}

// The later format's word-oriented delta: per line, opcode words (a skip of
// lines, the line's last pixel, or its packet count), then packets of
// words copied or repeated.
bool DecodeWordDelta(const uint8_t* p, size_t n, const canvas& c) {
  if (n < 2) return false;
  unsigned lines = fli_le16(p);
  size_t at = 2;
  size_t y = 0;
  bool intact = true;
  for (unsigned l = 0; l < lines; ++l, ++y) {
    unsigned packets = 0;
    for (;;) {
      if (n - at < 2) return false;
      unsigned word = fli_le16(p + at);
      at += 2;
      if ((word & 0xC000) == 0xC000) {
        y += 0x10000 - word;  // the word is minus the lines to skip
      } else if ((word & 0xC000) == 0x8000) {
        if (y < c.height && c.width > 0) {
          c.Line(y)[c.width - 1] = uint8_t(word);
        } else {
          intact = false;
        }
      } else if ((word & 0xC000) == 0x4000) {
        return false;  // no meaning defined
      } else {
        packets = word;
        break;
      }
    }
    if (y >= c.height) return false;
    if (!DeltaPackets<2>(p, n, at, packets, c.width, c.Line(y), &intact)) return false;
  }
  return intact;
}

void DecodeBlack(const canvas& c) {
  for (size_t y = 0; y < c.height; ++y) std::memset(c.Line(y), 0, c.width);
}

bool DecodeCopy(const uint8_t* p, size_t n, const canvas& c) {
  size_t at = 0;
  for (size_t y = 0; y < c.height && at < n; ++y, at += c.width) {
    std::memcpy(c.Line(y), p + at, n - at < c.width ? n - at : c.width);
  }
  return n == c.width * c.height;
}

bool DecodeChunk(uint16_t type, const uint8_t* p, size_t n, const canvas& c, bool flc,
                 uint8_t* dac) {
  switch (type) {
    case kFliColour: return DecodeColour(p, n, dac, false);
    case kFliLineDelta: return DecodeLineDelta(p, n, c);
    case kFliBlack: DecodeBlack(c); return true;
    case kFliByteRun: return DecodeByteRun(p, n, c);
    case kFliCopy: return DecodeCopy(p, n, c);
    case kFlcColour256: return !flc || DecodeColour(p, n, dac, true);
    case kFlcWordDelta: return !flc || DecodeWordDelta(p, n, c);
    default: return true;  // the postage stamp and unknown types are skipped
  }
}

}  // namespace

int fli_decode_frame(const uint8_t* frame, size_t size, uint8_t* pixels, uint8_t* dac, bool* intact,
                     const fli_picture& picture) {
  bool whole = true;
  if (intact != nullptr) *intact = false;
  if (size < kFliFrameHeaderBytes) return kFliTooShort;
  uint32_t frame_size = fli_le32(frame);
  if (fli_le16(frame + 4) != kFliFrameMagic || frame_size < kFliFrameHeaderBytes)
    return kFliDamaged;
  if (frame_size > size) return kFliTooShort;
  // A picture larger than the screen is refused when the file is opened;
  // clamped here too, so that no caller can make the decoder write past it.
  size_t width = picture.width < kVgaWidth ? picture.width : size_t(kVgaWidth);
  size_t height = picture.height < kVgaHeight ? picture.height : size_t(kVgaHeight);
  canvas c{pixels + (size_t(kVgaHeight) - height) / 2 * size_t(kVgaWidth) +
               (size_t(kVgaWidth) - width) / 2,
           width, height};
  unsigned chunks = fli_le16(frame + 6);
  const uint8_t* p = frame + kFliFrameHeaderBytes;
  size_t left = frame_size - kFliFrameHeaderBytes;
  for (unsigned k = 0; k < chunks; ++k) {
    if (left < kFliChunkHeaderBytes) {
      whole = false;
      break;
    }
    size_t chunk_size = fli_le32(p);
    if (chunk_size < kFliChunkHeaderBytes) {
      whole = false;
      break;
    }
    if (chunk_size > left) {
      whole = false;
      chunk_size = left;
    }
    whole = DecodeChunk(fli_le16(p + 4), p + kFliChunkHeaderBytes,
                        chunk_size - kFliChunkHeaderBytes, c, picture.flc, dac) &&
            whole;
    // The next chunk starts where this one's size says, whatever was read.
    p += chunk_size;
    left -= chunk_size;
  }
  if (intact != nullptr) *intact = whole;
  return kFliOk;
}

}  // namespace platform
