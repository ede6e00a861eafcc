#include "platform/picture/console_font.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal/cp437.h"

namespace {

using Rows = std::vector<uint8_t>;

Rows GlyphRows(const platform::ConsoleFont& font, int code) {
  return Rows(font.glyphs[code], font.glyphs[code] + platform::kGlyphHeight);
}

Rows Repeat(std::initializer_list<uint8_t> pattern) {
  Rows rows;
  while (rows.size() < 16) rows.insert(rows.end(), pattern);
  return rows;
}

bool Readable(const char* path) { return ::access(path, R_OK) == 0; }

// The glyphs of the installed IBM VGA font, as its file holds them (read
// out once with a separate tool and written down here).
TEST(ConsoleFont, TheSystemFontGivesTheVgaGlyphs) {
  if (!Readable(platform::kConsoleFontPath)) GTEST_SKIP() << "console-data is not installed";
  std::string error;
  const platform::ConsoleFont* font = platform::SystemConsoleFont(error);
  ASSERT_NE(font, nullptr) << error;
  struct Case {
    int code;
    Rows rows;
  };
  const Rows half(8, 0);
  for (const Case& c : {
           Case{0, Rows(16, 0x00)},
           Case{176, Repeat({0x11, 0x44})},
           Case{177, Repeat({0x55, 0xAA})},
           Case{178, Repeat({0xDD, 0x77})},
           Case{219, Rows(16, 0xFF)},
           Case{220,
                Rows{0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
           Case{221, Rows(16, 0xF0)},
           Case{222, Rows(16, 0x0F)},
           Case{223, Rows{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
           Case{1,
                Rows{0, 0, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD, 0x99, 0x81, 0x81, 0x7E, 0, 0, 0, 0}},
           Case{65,
                Rows{0, 0, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0, 0, 0, 0}},
       }) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(GlyphRows(*font, c.code), c.rows);
  }
}

// Every code finds a glyph through the table (the loader refuses a font
// that lacks one), and only the three blank codes of the PC are blank: a
// code mapped to nothing would come out empty.
TEST(ConsoleFont, All256CodesFindTheirGlyph) {
  if (!Readable(platform::kConsoleFontPath)) GTEST_SKIP() << "console-data is not installed";
  platform::ConsoleFont font;
  std::string error;
  ASSERT_TRUE(platform::LoadConsoleFont(platform::kConsoleFontPath, font, error)) << error;
  for (int code = 0; code < 256; ++code) {
    Rows rows = GlyphRows(font, code);
    bool blank = rows == Rows(16, 0);
    EXPECT_EQ(blank, code == 0 || code == 32 || code == 255) << "code " << code;
  }
  EXPECT_NE(GlyphRows(font, 'A'), GlyphRows(font, 'B'));
  EXPECT_NE(GlyphRows(font, 3), GlyphRows(font, 4));  // heart, diamond
}

// The console-setup VGA font has no shades, half blocks or symbols of codes
// 1-31 in its table: it cannot draw CP437 art, and the loader says why.
TEST(ConsoleFont, AFontWithoutEveryCp437GlyphIsRefusedByName) {
  const char* uni2 = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";
  if (!Readable(uni2)) GTEST_SKIP() << "console-setup-linux is not installed";
  platform::ConsoleFont font;
  std::string error;
  EXPECT_FALSE(platform::LoadConsoleFont(uni2, font, error));
  EXPECT_NE(error.find("no glyph for CP437 code 1 (U+263A)"), std::string::npos) << error;
}

// Fonts made here: glyph g is the row pattern g repeated, and the table
// names each CP437 character at the glyph `255 - code`, so that a font read
// in table order shows.
std::string Utf8(char32_t code) {
  std::string s;
  platform::AppendUtf8(s, code);
  return s;
}

std::string Psf2(int glyphs, bool table, uint32_t width = 8, uint32_t height = 16) {
  auto le32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
  };
  std::string f = "\x72\xB5\x4A\x86";
  le32(f, 0);
  le32(f, 32);
  le32(f, table ? 1 : 0);
  le32(f, uint32_t(glyphs));
  le32(f, 16);
  le32(f, height);
  le32(f, width);
  for (int g = 0; g < glyphs; ++g) f += std::string(16, char(g));
  if (!table) return f;
  for (int g = 0; g < glyphs; ++g) {
    int code = 255 - g;
    if (code >= 0 && code < 256) f += Utf8(platform::Cp437ToUnicode(uint8_t(code)));
    // A combining sequence after it names no glyph: 'A' is glyph 190's.
    if (g == 0) f += "\xFE" + Utf8(0x41) + Utf8(0x301);
    f += '\xFF';
  }
  return f;
}

std::string Psf1(bool table) {
  std::string f = "\x36\x04";
  f += char(0x01 | (table ? 0x02 : 0));  // 512 glyphs
  f += char(16);
  for (int g = 0; g < 512; ++g) f += std::string(16, char(g & 0xFF));
  if (!table) return f;
  auto le16 = [&f](uint32_t v) {
    f += char(v & 0xFF);
    f += char(v >> 8);
  };
  for (int g = 0; g < 512; ++g) {
    if (g < 256) le16(platform::Cp437ToUnicode(uint8_t(255 - g)));
    le16(0xFFFF);
  }
  return f;
}

bool Parse(const std::string& bytes, platform::ConsoleFont& font, std::string& error) {
  return platform::ParseConsoleFont(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                    font, error);
}

TEST(ConsoleFont, Psf2AndPsf1TablesChooseTheGlyphs) {
  for (const std::string& bytes : {Psf2(256, true), Psf1(true)}) {
    platform::ConsoleFont font;
    std::string error;
    ASSERT_TRUE(Parse(bytes, font, error)) << error;
    // Code 65 'A' is named at glyph 190. Codes 0 and 32 look up a space,
    // which glyph 0 (named for code 255, also blank) names first.
    EXPECT_EQ(GlyphRows(font, 65), Rows(16, 190));
    EXPECT_EQ(GlyphRows(font, 219), Rows(16, 36));
    EXPECT_EQ(GlyphRows(font, 32), Rows(16, 0));
    EXPECT_EQ(GlyphRows(font, 0), Rows(16, 0));
    EXPECT_EQ(GlyphRows(font, 1), Rows(16, 254));
  }
}

TEST(ConsoleFont, DamagedOrUnsuitableFontsAreRefused) {
  std::string cut = Psf2(256, true);
  cut.resize(32 + 100 * 16);
  std::string noGlyph = Psf2(200, true);  // codes 0-55 have none
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  for (const Case& c : {
           Case{"empty", "", "not a PSF console font"},
           Case{"text", "hello world, not a font at all", "not a PSF console font"},
           Case{"no table", Psf2(256, false), "no Unicode table"},
           Case{"psf1 no table", Psf1(false), "no Unicode table"},
           Case{"9 wide", Psf2(256, true, 9, 16), "not 8 x 16"},
           Case{"cut short", cut, "cut short"},
           Case{"glyph missing", noGlyph, "no glyph for CP437 code 1 (U+263A)"},
       }) {
    SCOPED_TRACE(c.what);
    platform::ConsoleFont font;
    std::string error;
    EXPECT_FALSE(Parse(c.bytes, font, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(ConsoleFont, GzipFilesAreInflatedAndMissingFilesNamed) {
  char path[] = "/tmp/artkit-font-XXXXXX";
  int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  std::string bytes = Psf2(256, true);
  gzFile gz = gzopen(path, "wb");
  ASSERT_NE(gz, nullptr);
  gzwrite(gz, bytes.data(), unsigned(bytes.size()));
  gzclose(gz);
  platform::ConsoleFont font;
  std::string error;
  EXPECT_TRUE(platform::LoadConsoleFont(path, font, error)) << error;
  EXPECT_EQ(GlyphRows(font, 65), Rows(16, 190));

  // A gzip stream cut short is damaged, not a shorter font.
  std::FILE* f = std::fopen(path, "r+b");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(::ftruncate(fileno(f), 40), 0);
  std::fclose(f);
  EXPECT_FALSE(platform::LoadConsoleFont(path, font, error));
  EXPECT_NE(error.find("damaged gzip"), std::string::npos) << error;
  std::remove(path);

  EXPECT_FALSE(platform::LoadConsoleFont("/nonexistent/font.psf.gz", font, error));
  EXPECT_NE(error.find("/nonexistent/font.psf.gz"), std::string::npos) << error;
}

}  // namespace
