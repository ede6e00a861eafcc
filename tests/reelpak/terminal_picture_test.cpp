// The terminal picture's image forms, checked against small models of a
// terminal: a sixel screen of pixels and a kitty image store, each fed the
// bytes the encoders send.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/vga/vga13.h"
#include "platform/vga/vga13_kitty.h"
#include "platform/vga/vga13_picture.h"
#include "platform/vga/vga13_sixel.h"

namespace {

using namespace platform;

constexpr uint32_t kNothing = 0xFF000000;  // a screen pixel no image has drawn

// 6-bit DAC value to 8 bits, as a VGA's DAC turns it into a voltage.
int Eight(int v) { return (v * 255 + 31) / 63; }

struct Picture {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kVgaBytes, 0);
  std::vector<uint8_t> dac = std::vector<uint8_t>(kDacBytes, 0);
  Picture() {
    for (int c = 0; c < 256; ++c) {
      dac[size_t(c) * 3] = uint8_t(c % 64);
      dac[size_t(c) * 3 + 1] = uint8_t((c * 7) % 64);
      dac[size_t(c) * 3 + 2] = uint8_t(63 - c % 64);
    }
    // Bands, stripes and a few dots in many colours.
    for (int y = 0; y < kVgaHeight; ++y) {
      for (int x = 0; x < kVgaWidth; ++x) {
        pixels[size_t(y) * kVgaWidth + size_t(x)] =
            uint8_t((x / 40 + y / 25 * 8 + ((x + y) % 97 == 0 ? 100 : 0)) % 256);
      }
    }
  }
  uint8_t& at(int x, int y) { return pixels[size_t(y) * kVgaWidth + size_t(x)]; }
  int Channel(int x, int y, int channel) const {
    return Eight(dac[size_t(pixels[size_t(y) * kVgaWidth + size_t(x)]) * 3 + size_t(channel)]);
  }
};

// Reads a decimal number at `at`, moving past it.
int Number(const std::string& s, size_t& at) {
  int n = 0;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9') n = n * 10 + (s[at++] - '0');
  return n;
}

// A terminal with sixel graphics: a screen of pixels, cells of a given size,
// the cursor, the colour registers. Knows the sequences a picture needs.
struct SixelScreen {
  int cell_width;
  int cell_height;
  int columns;
  int rows;
  std::vector<uint32_t> pixels;
  int row = 1;
  int column = 1;
  int images = 0;
  int image_width = 0;  // the last image's raster attributes
  int image_height = 0;
  SixelScreen(int cw, int ch, int c, int r)
      : cell_width(cw),
        cell_height(ch),
        columns(c),
        rows(r),
        pixels(size_t(cw * c) * size_t(ch * r), kNothing) {}
  uint32_t& at(int x, int y) {
    return pixels[size_t(y) * size_t(cell_width * columns) + size_t(x)];
  }

  void Feed(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
      if (s.compare(i, 2, "\x1b[") == 0) {
        i += 2;
        if (s[i] == '?') ++i;
        std::vector<int> p;
        for (;;) {
          p.push_back(Number(s, i));
          if (s[i] != ';') break;
          ++i;
        }
        char final = s[i++];
        if (final == 'H') {
          row = p[0];
          column = p.size() > 1 ? p[1] : 1;
        } else if (final == 'J' && p[0] == 2) {
          std::fill(pixels.begin(), pixels.end(), kNothing);
        }
      } else if (s.compare(i, 2, "\x1bP") == 0) {
        i = Image(s, i + 2);
      } else {
        ADD_FAILURE() << "unexpected byte " << int(s[i]) << " at " << i;
        return;
      }
    }
  }

  size_t Image(const std::string& s, size_t i) {
    ++images;
    EXPECT_EQ(s.compare(i, 4, "9;1q"), 0) << "aspect 1:1, unset pixels left alone";
    i += 4;
    std::map<int, uint32_t> registers;
    uint32_t colour = 0;
    int x = 0;
    int band = 0;
    int left = (column - 1) * cell_width;
    int top = (row - 1) * cell_height;
    for (;;) {
      char c = s[i];
      if (c == '\x1b') {
        EXPECT_EQ(s[i + 1], '\\');
        return i + 2;
      }
      if (c == '"') {
        ++i;
        int raster[4];
        for (int& v : raster) {
          v = Number(s, i);
          if (s[i] == ';') ++i;
        }
        image_width = raster[2];
        image_height = raster[3];
      } else if (c == '#') {
        ++i;
        int n = Number(s, i);
        if (s[i] == ';') {
          ++i;
          EXPECT_EQ(Number(s, i), 2) << "RGB";
          int rgb[3];
          for (int& v : rgb) {
            ++i;
            v = Number(s, i) * 255 / 100;
          }
          registers[n] = uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]);
        } else {
          EXPECT_TRUE(registers.count(n)) << "register " << n << " used before set";
          colour = registers[n];
        }
      } else if (c == '$' || c == '-') {
        x = 0;
        if (c == '-') band += 6;
        ++i;
      } else {
        int count = 1;
        if (c == '!') {
          ++i;
          count = Number(s, i);
        }
        int bits = s[i++] - '?';
        EXPECT_TRUE(bits >= 0 && bits < 64) << "sixel byte at " << i;
        for (int k = 0; k < count; ++k, ++x) {
          for (int b = 0; b < 6; ++b) {
            if ((bits >> b & 1) == 0) continue;
            int px = left + x;
            int py = top + band + b;
            if (px < cell_width * columns && py < cell_height * rows) at(px, py) = colour;
          }
        }
      }
    }
  }
};

// True when every channel is within what percentages can carry.
bool Near(uint32_t shown, int r, int g, int b) {
  return std::abs(int(shown >> 16 & 255) - r) <= 3 && std::abs(int(shown >> 8 & 255) - g) <= 3 &&
         std::abs(int(shown & 255) - b) <= 3;
}

// Counts the screen pixels of the picture area that do not show the picture
// scaled to width x height at (left, top); and that nothing lies outside.
int Wrong(SixelScreen& screen, const Picture& p, int left, int top, int width, int height) {
  int wrong = 0;
  for (int y = 0; y < screen.cell_height * screen.rows; ++y) {
    for (int x = 0; x < screen.cell_width * screen.columns; ++x) {
      bool inside = x >= left && x < left + width && y >= top && y < top + height;
      uint32_t shown = screen.at(x, y);
      if (!inside) {
        wrong += shown != kNothing;
        continue;
      }
      int sx = (x - left) * kVgaWidth / width;
      int sy = (y - top) * kVgaHeight / height;
      wrong += !Near(shown, p.Channel(sx, sy, 0), p.Channel(sx, sy, 1), p.Channel(sx, sy, 2));
    }
  }
  return wrong;
}

TEST(SixelPicture, EveryPixelShownAtAWholeScaleThenOnlyTheCellsOfAChange) {
  // 100 x 40 cells of 6 x 13 pixels: 600 x 507 for the picture, so once:
  // 320 x 240, centred: columns 24-77 (54 cells), rows 11-29 (19 cells).
  Picture p;
  SixelScreen screen(6, 13, 100, 40);
  term_size size{100, 40, 604, 524};
  image_state state;
  std::string first;
  RenderSixel(p.pixels.data(), p.dac.data(), size, state, first);
  screen.Feed(first);
  EXPECT_EQ(Wrong(screen, p, 23 * 6, 10 * 13, 320, 240), 0);

  std::string same;
  RenderSixel(p.pixels.data(), p.dac.data(), size, state, same);
  EXPECT_EQ(same, "");

  // One pixel: the image covers the cells of its screen pixels only, whole
  // (screen rows 120 and 121 are in cell row 9 of the picture, column 200
  // in cell column 33).
  p.at(200, 100) = 255;
  std::string one;
  RenderSixel(p.pixels.data(), p.dac.data(), size, state, one);
  screen.Feed(one);
  EXPECT_EQ(Wrong(screen, p, 23 * 6, 10 * 13, 320, 240), 0);
  EXPECT_LT(one.size(), 200u);
  EXPECT_NE(one.find("\x1b[20;57H"), std::string::npos);
  EXPECT_EQ(screen.image_width, 6);
  EXPECT_EQ(screen.image_height, 13);

  // A colour changed in the DAC: every pixel that shows it.
  p.dac[9 * 3] = 0;
  std::string recoloured;
  RenderSixel(p.pixels.data(), p.dac.data(), size, state, recoloured);
  screen.Feed(recoloured);
  EXPECT_EQ(Wrong(screen, p, 23 * 6, 10 * 13, 320, 240), 0);
  EXPECT_LT(recoloured.size(), first.size());
}

TEST(SixelPicture, ScaleFollowsTheTerminalAndAResizeRedrawsEverything) {
  struct Case {
    term_size size;
    int cell_width, cell_height;
    int left, top, width, height;  // the picture in screen pixels
  } cases[] = {
      // 9 x 20 cells, 100 x 40: 900 x 780 of room, twice: 640 x 480 on 72
      // columns from 15 (14 * 9 = 126), 24 rows from 8 (7 * 20 = 140).
      {{100, 40, 900, 800}, 9, 20, 126, 140, 640, 480},
      // Three times, 960 x 720: 107 columns from 7, 36 rows from 2.
      {{120, 40, 1080, 800}, 9, 20, 54, 20, 960, 720},
      // Too small for 320 x 240: the largest 4:3 that fits, 240 x 180.
      {{40, 16, 320, 192}, 8, 12, 40, 0, 240, 180},
  };
  for (const Case& c : cases) {
    Picture p;
    SixelScreen screen(c.cell_width, c.cell_height, c.size.columns, c.size.rows);
    image_state state;
    std::string out;
    RenderSixel(p.pixels.data(), p.dac.data(), term_size{100, 40, 604, 524}, state, out);
    out.clear();
    RenderSixel(p.pixels.data(), p.dac.data(), c.size, state, out);
    EXPECT_EQ(out.find("\x1b[?2026h\x1b[0m\x1b[H\x1b[2J"), 0u) << "a new size clears";
    screen.Feed(out);
    EXPECT_EQ(Wrong(screen, p, c.left, c.top, c.width, c.height), 0) << c.size.columns;
  }
}

TEST(SixelPicture, WithoutPixelSizesTheWholePictureGoesToTheTopLeftEachTime) {
  Picture p;
  SixelScreen screen(10, 20, 80, 24);
  term_size size{80, 24, 0, 0};
  image_state state;
  std::string out;
  RenderSixel(p.pixels.data(), p.dac.data(), size, state, out);
  p.at(0, 0) = 77;
  RenderSixel(p.pixels.data(), p.dac.data(), size, state, out);
  screen.Feed(out);
  EXPECT_EQ(screen.images, 2);
  EXPECT_EQ(Wrong(screen, p, 0, 0, 320, 240), 0);
}

// A terminal with the kitty graphics protocol: the image store, one
// placement, and what each escape code held.
struct KittyTerminal {
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    int row = 0;  // placement
    int column = 0;
    int columns = 0;
    int rows = 0;
  };
  std::map<std::string, Image> images;  // by id
  int row = 1;
  int column = 1;
  int transfers = 0;
  size_t payload = 0;  // base64 bytes received
  std::map<std::string, std::string> keys;
  std::string data;

  static std::vector<uint8_t> Base64(const std::string& text) {
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int have = 0;
    size_t padding = 0;
    for (char c : text) {
      if (c == '=') {
        ++padding;
        continue;
      }
      EXPECT_EQ(padding, 0u) << "padding only at the end";
      int v = c >= 'A' && c <= 'Z'   ? c - 'A'
              : c >= 'a' && c <= 'z' ? c - 'a' + 26
              : c >= '0' && c <= '9' ? c - '0' + 52
              : c == '+'             ? 62
              : c == '/'             ? 63
                                     : -1;
      EXPECT_GE(v, 0) << "not base64: " << c;
      bits = bits << 6 | uint32_t(v);
      if ((have += 6) >= 8) {
        have -= 8;
        out.push_back(uint8_t(bits >> have));
      }
    }
    EXPECT_EQ(text.size() % 4, 0u);
    return out;
  }

  static uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  }

  // A PNG reader for what the picture needs: 8-bit palette images whose
  // data is stored uncompressed; anything else fails the test.
  static bool DecodePng(const std::vector<uint8_t>& png, Image& image) {
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) return false;
    std::vector<uint8_t> palette;
    std::vector<uint8_t> zlib;
    bool ended = false;
    for (size_t at = 8; at + 12 <= png.size() && !ended;) {
      uint32_t length = Be32(&png[at]);
      if (at + 12 + length > png.size()) return false;
      std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
      const uint8_t* data = &png[at + 8];
      uint32_t crc = 0xFFFFFFFFu;  // bit by bit, over type and data
      for (size_t i = at + 4; i < at + 8 + length; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
      }
      EXPECT_EQ(crc ^ 0xFFFFFFFFu, Be32(data + length)) << type << " CRC";
      if (type == "IHDR") {
        image.width = int(Be32(data));
        image.height = int(Be32(data + 4));
        EXPECT_EQ(data[8], 8);   // bits
        EXPECT_EQ(data[9], 3);   // palette
        EXPECT_EQ(data[12], 0);  // no interlace
      } else if (type == "PLTE") {
        palette.assign(data, data + length);
      } else if (type == "IDAT") {
        zlib.insert(zlib.end(), data, data + length);
      } else if (type == "IEND") {
        ended = true;
      }
      at += 12 + length;
    }
    if (!ended || zlib.size() < 6 || ((zlib[0] << 8) | zlib[1]) % 31 != 0) return false;
    std::vector<uint8_t> raw;
    size_t at = 2;
    for (bool last = false; !last;) {
      if (at + 5 > zlib.size()) return false;
      last = (zlib[at] & 1) != 0;
      EXPECT_EQ(zlib[at] >> 1, 0) << "stored blocks only";
      size_t length = zlib[at + 1] | zlib[at + 2] << 8;
      EXPECT_EQ(length ^ (zlib[at + 3] | zlib[at + 4] << 8), 0xFFFFu);
      at += 5;
      if (at + length > zlib.size()) return false;
      raw.insert(raw.end(), zlib.begin() + long(at), zlib.begin() + long(at + length));
      at += length;
    }
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t v : raw) {
      a = (a + v) % 65521;
      b = (b + a) % 65521;
    }
    EXPECT_EQ(at + 4, zlib.size());
    EXPECT_EQ(Be32(&zlib[at]), b << 16 | a) << "Adler-32";
    size_t line = size_t(image.width) + 1;
    if (raw.size() != line * size_t(image.height)) return false;
    image.rgb.clear();
    for (int y = 0; y < image.height; ++y) {
      EXPECT_EQ(raw[size_t(y) * line], 0) << "no filter";
      for (int x = 0; x < image.width; ++x) {
        size_t index = raw[size_t(y) * line + 1 + size_t(x)];
        if (index * 3 + 2 >= palette.size()) return false;
        for (int c = 0; c < 3; ++c) image.rgb.push_back(palette[index * 3 + size_t(c)]);
      }
    }
    return true;
  }

  int Key(const char* name) { return std::atoi(keys[name].c_str()); }

  void Feed(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
      if (s.compare(i, 3, "\x1b_G") == 0) {
        size_t end = s.find("\x1b\\", i);
        ASSERT_NE(end, std::string::npos);
        Command(s.substr(i + 3, end - i - 3));
        i = end + 2;
      } else if (s.compare(i, 2, "\x1b[") == 0) {
        i += 2;
        if (s[i] == '?') ++i;
        int a = Number(s, i);
        int b = 1;
        if (s[i] == ';') b = Number(s, ++i);
        if (s[i] == 'H') row = a, column = b;
        ++i;
      } else {
        ADD_FAILURE() << "unexpected byte " << int(s[i]);
        return;
      }
    }
  }

  void Command(const std::string& body) {
    size_t semi = body.find(';');
    std::string control = body.substr(0, semi);
    bool first = keys.empty();
    for (size_t at = 0; at < control.size();) {
      size_t comma = control.find(',', at);
      if (comma == std::string::npos) comma = control.size();
      std::string pair = control.substr(at, comma - at);
      size_t eq = pair.find('=');
      if (first || pair[0] == 'm' || pair[0] == 'q') keys[pair.substr(0, eq)] = pair.substr(eq + 1);
      at = comma + 1;
    }
    EXPECT_EQ(keys["q"], "2") << "every code asks for no answer";
    if (semi != std::string::npos) {
      std::string chunk = body.substr(semi + 1);
      EXPECT_LE(chunk.size(), 4096u);
      EXPECT_EQ(chunk.size() % 4, 0u);
      data += chunk;
      payload += chunk.size();
    }
    if (keys["m"] == "1") return;
    Run();
    keys.clear();
    data.clear();
  }

  void Run() {
    std::string action = keys["a"];
    Image& image = images[keys["i"]];
    if (action == "d") {
      images.erase(keys["i"]);
      return;
    }
    ++transfers;
    EXPECT_EQ(keys["f"], "100");
    EXPECT_EQ(keys["i"], images.size() == 1 ? images.begin()->first : keys["i"]) << "one id";
    ASSERT_EQ(action, "T");
    EXPECT_EQ(keys["C"], "1") << "the cursor stays";
    image = Image{0, 0, {}, row, column, Key("c"), Key("r")};
    EXPECT_TRUE(DecodePng(Base64(data), image));
  }

  bool Shows(const Picture& p) {
    if (images.size() != 1) return false;
    const Image& image = images.begin()->second;
    if (image.width != kVgaWidth || image.height != kVgaHeight) return false;
    for (int y = 0; y < kVgaHeight; ++y) {
      for (int x = 0; x < kVgaWidth; ++x) {
        for (int c = 0; c < 3; ++c) {
          int shown = image.rgb[(size_t(y) * kVgaWidth + size_t(x)) * 3 + size_t(c)];
          if (std::abs(shown - p.Channel(x, y, c)) > 1) return false;
        }
      }
    }
    return true;
  }
};

TEST(KittyPicture, EachChangedFrameReplacesTheImageInA4To3BoxOfCells) {
  Picture p;
  KittyTerminal terminal;
  // 71 x 20 cells of 9 x 20 pixels, the bottom line left free: 19 rows of
  // 380 pixels take 56 columns of 504 (4:3), centred from column 8.
  term_size size{71, 20, 639, 400};
  image_state state;
  std::string out;
  RenderKitty(p.pixels.data(), p.dac.data(), size, state, out);
  terminal.Feed(out);
  ASSERT_TRUE(terminal.Shows(p));
  const KittyTerminal::Image& image = terminal.images.begin()->second;
  EXPECT_EQ(image.columns, 56);
  EXPECT_EQ(image.rows, 19);
  EXPECT_EQ(image.column, 8);
  EXPECT_EQ(image.row, 1);
  // A byte a pixel, a filter byte a line, the palette and the PNG's frame:
  // about a third of the RGB pixels.
  EXPECT_LT(terminal.payload, (64000u + 200u + 768u + 100u) * 4u / 3u);

  out.clear();
  RenderKitty(p.pixels.data(), p.dac.data(), size, state, out);
  EXPECT_EQ(out, "");

  p.at(10, 20) = 3;
  p.dac[5] = 1;  // and one colour
  out.clear();
  RenderKitty(p.pixels.data(), p.dac.data(), size, state, out);
  terminal.Feed(out);
  EXPECT_TRUE(terminal.Shows(p));
  EXPECT_EQ(terminal.transfers, 2);

  AppendKittyDelete(out);
  terminal.Feed(out.substr(out.rfind("\x1b_G")));
  EXPECT_TRUE(terminal.images.empty());
}

TEST(KittyPicture, WithoutPixelSizesACellIsTakenAsTwiceAsTallAsWide) {
  Picture p;
  KittyTerminal terminal;
  image_state state;
  std::string out;
  RenderKitty(p.pixels.data(), p.dac.data(), term_size{80, 25, 0, 0}, state, out);
  terminal.Feed(out);
  EXPECT_TRUE(terminal.Shows(p));
  const KittyTerminal::Image& image = terminal.images.begin()->second;
  EXPECT_EQ(image.rows, 24);
  EXPECT_EQ(image.columns, 64);  // 24 rows of 2 high are 48 wide units; 4:3 makes 64
  EXPECT_EQ(image.column, 9);
}

TEST(PictureProbe, TheAnswersChooseTheForm) {
  const std::string da_sixel = "\x1b[?63;1;2;4;6;9;15;16;22;28c";
  const std::string ok = "\x1b_Gi=3713;OK\x1b\\";
  struct Case {
    std::string replies;
    picture_protocol protocol;
  } cases[] = {
      {ok + "\x1b[?62;c", picture_protocol::kKitty},
      {ok + da_sixel, picture_protocol::kKitty},  // both: kitty, at 24 bits
      {"\x1b_Gi=3713;ENOTSUPPORTED:no\x1b\\" + da_sixel, picture_protocol::kSixel},
      {"\x1b_Gi=37;OK\x1b\\\x1b[?62;c", picture_protocol::kHalfBlocks},  // not our id
      {da_sixel, picture_protocol::kSixel},
      {"\x1b[?63;1;2;3;4;6;7;15;18;22;29c", picture_protocol::kSixel},
      {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", picture_protocol::kHalfBlocks},
      {"\x1b[?4;6c", picture_protocol::kHalfBlocks},  // 4 as the class is not sixel
      {"\x1b[?1;2c", picture_protocol::kHalfBlocks},
      {"\x1b[?62;24c", picture_protocol::kHalfBlocks},
      {"", picture_protocol::kHalfBlocks},  // no answer at all
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureProtocolFrom(c.replies), c.protocol) << c.replies.substr(1);
  }
  std::string_view probe = PictureProbe();
  EXPECT_EQ(probe.substr(0, 3), "\x1b_G");
  EXPECT_NE(probe.find("i=3713"), std::string_view::npos);
  EXPECT_NE(probe.find("a=q"), std::string_view::npos) << "the probe image is not kept";
}

// The colour question rides along with the probe; both are read from the
// one set of answers, as terminals send them.
TEST(PictureProbe, TheAnswersAlsoTellTwentyFourBitColour) {
  const std::string rgb = "\x1bP1$r0;38:2::1:2:3m\x1b\\";  // xterm 379, byte for byte
  struct Case {
    const char* name;
    std::string replies;
    picture_protocol protocol;
    bool rgb;
  } cases[] = {
      {"stock xterm", rgb + "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", picture_protocol::kHalfBlocks,
       true},
      {"xterm as a vt340", rgb + "\x1b[?63;1;2;4;6;9;15;16;22;28c", picture_protocol::kSixel, true},
      {"kitty", "\x1b_Gi=3713;OK\x1b\\\x1bP1$r38;2;1;2;3m\x1b\\\x1b[?62;c",
       picture_protocol::kKitty, true},
      {"RGB mapped to an index", "\x1bP1$r38;5;16m\x1b\\\x1b[?62;c", picture_protocol::kHalfBlocks,
       false},
      {"request not known", "\x1bP0$r\x1b\\\x1b[?1;2c", picture_protocol::kHalfBlocks, false},
      {"only the attributes", "\x1b[?62;c", picture_protocol::kHalfBlocks, false},
      {"cut short before the attributes", rgb.substr(0, 9), picture_protocol::kHalfBlocks, false},
      {"nothing", "", picture_protocol::kHalfBlocks, false},
  };
  for (const Case& c : cases) {
    picture_terminal found = PictureTerminalFrom(c.replies);
    EXPECT_EQ(found.protocol, c.protocol) << c.name;
    EXPECT_EQ(found.rgb_colour, c.rgb) << c.name;
  }
}

// tmux and screen take the kitty query's APC string for a pane title.
TEST(PictureProbe, NotSentInsideTmuxOrScreen) {
  const struct {
    const char* term;
    const char* tmux;
    const char* sty;
    bool inside;
  } cases[] = {
      {"xterm-256color", nullptr, nullptr, false},
      {"xterm-kitty", "", "", false},
      {"tmux-256color", nullptr, nullptr, true},
      {"screen.xterm-256color", nullptr, nullptr, true},
      {"xterm-256color", "/tmp/tmux-1000/default,123,0", nullptr, true},
      {"xterm-256color", nullptr, "4321.pts-1.host", true},
      {nullptr, nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InsideMultiplexer(c.term, c.tmux, c.sty), c.inside) << (c.term ? c.term : "none");
  }
}

// The cell's size in pixels, as CSI 16 t is answered, for the half blocks'
// shape where the window size has no pixels.
TEST(PictureProbe, TheCellSizeAnswerIsRead) {
  const struct {
    const char* replies;
    int width, height;
  } cases[] = {
      {"\x1b[6;17;8t\x1b[?62c", 8, 17},
      {"\x1b[?62c", 0, 0},
      {"\x1b[6;17t\x1b[?62c", 0, 0},  // cut short
      {"\x1b[6;0;0t\x1b[?62c", 0, 0},
  };
  for (const auto& c : cases) {
    picture_terminal found = PictureTerminalFrom(c.replies);
    EXPECT_EQ(found.cell_width, c.width) << c.replies + 1;
    EXPECT_EQ(found.cell_height, c.height) << c.replies + 1;
  }
}

// The questions on a pseudo-terminal whose far end answers as a stock
// xterm does (the answers ready before they are asked for): one round
// trip, the device attributes request last.
TEST(PictureProbe, OneRoundTripAsksForColourOnlyWhereTold) {
  const std::string attributes = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
  for (bool ask_colour : {true, false}) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios raw{};
    ASSERT_EQ(tcgetattr(slave, &raw), 0);
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &raw), 0);
    std::string answers = (ask_colour ? "\x1bP1$r0;38:2::1:2:3m\x1b\\" : "") + attributes;
    ASSERT_EQ(write(master, answers.data(), answers.size()), ssize_t(answers.size()));
    picture_terminal found = AskPictureTerminal(slave, slave, true, ask_colour, 5000);
    char buffer[4096];
    ssize_t n = read(master, buffer, sizeof buffer);
    close(slave);
    close(master);
    ASSERT_GT(n, 0);
    std::string sent(buffer, size_t(n));
    EXPECT_EQ(sent.substr(0, PictureProbe().size()), PictureProbe());
    EXPECT_EQ(sent.substr(sent.size() - 3), "\x1b[c");
    size_t set = sent.find("\x1b[38;2;1;2;3m");
    size_t read_back = sent.find("\x1bP$qm\x1b\\");
    EXPECT_EQ(set != std::string::npos && read_back > set, ask_colour) << sent.substr(1);
    EXPECT_EQ(found.rgb_colour, ask_colour);
    EXPECT_EQ(found.protocol, picture_protocol::kHalfBlocks);
  }
}

}  // namespace
