#include "platform/terminal/term_render.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal/cp437.h"
#include "platform/text/backend.h"

namespace platform::term {
namespace {

// A small terminal that understands what the renderer sends, so that tests
// check what the user would see rather than the exact bytes.
// What SGR 49 leaves: the terminal's own background.
constexpr int kDefaultBackground = -2;

struct ShownCell {
  char32_t glyph = ' ';
  int foreground = -1;  // 0xRRGGBB, or the SGR number with 16 colours
  int background = -1;
  bool written = false;  // touched by the last Run
};
struct Screen {
  // The terminal's size: nothing may be written past it.
  int columns = kScreenColumns;
  int rows = kScreenRows;
  std::vector<std::array<ShownCell, kMaxScreenColumns>> cells =
      std::vector<std::array<ShownCell, kMaxScreenColumns>>(kMaxScreenRows);
  int row = 0, column = 0;
  // The last column was written: the cursor stays on it, and the next glyph
  // would go to the start of the next line.
  bool wrapPending = false;
  int foreground = -1, background = -1;
  bool cursorShown = true;
  std::string cursorShape;
  int writes = 0;
  std::string oscs;                 // control strings seen (palette entries), in order
  int saved[4] = {-1, -1, -1, -1};  // DECSC: row, column, colours

  std::vector<int> Numbers(const std::string& p) {
    std::vector<int> n;
    int v = 0;
    bool any = false;
    for (char c : p) {
      if (c == ';') {
        n.push_back(any ? v : 0);
        v = 0;
        any = false;
      } else if (c >= '0' && c <= '9') {
        v = v * 10 + (c - '0');
        any = true;
      }
    }
    if (!p.empty()) n.push_back(any ? v : 0);
    return n;
  }

  void Sgr(const std::vector<int>& n) {
    if (n.empty()) foreground = background = -1;
    for (size_t i = 0; i < n.size(); ++i) {
      int v = n[i];
      if (v == 0) {
        foreground = background = -1;
      } else if (v == 49) {
        background = kDefaultBackground;
      } else if ((v == 38 || v == 48) && i + 4 < n.size() && n[i + 1] == 2) {
        int rgb = n[i + 2] << 16 | n[i + 3] << 8 | n[i + 4];
        (v == 38 ? foreground : background) = rgb;
        i += 4;
      } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) {
        foreground = v;
      } else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) {
        background = v;
      } else {
        ADD_FAILURE() << "unexpected SGR " << v;
      }
    }
  }

  void Put(char32_t glyph) {
    ASSERT_FALSE(wrapPending) << "wrapped after the last column of row " << row;
    ASSERT_LT(row, rows);
    ASSERT_LT(column, columns) << "wrote past the last column";
    ShownCell& c = cells[row][column];
    c.glyph = glyph;
    c.foreground = foreground;
    c.background = background;
    c.written = true;
    ++writes;
    if (column == columns - 1) {
      wrapPending = true;
    } else {
      ++column;
    }
  }

  void Run(const std::string& out) {
    for (auto& line : cells)
      for (ShownCell& c : line) c.written = false;
    writes = 0;
    size_t i = 0;
    while (i < out.size()) {
      unsigned char b = uint8_t(out[i]);
      if (b == 0x1b && i + 1 < out.size() && out[i + 1] == '7') {
        saved[0] = row, saved[1] = column, saved[2] = foreground, saved[3] = background;
        i += 2;
      } else if (b == 0x1b && i + 1 < out.size() && out[i + 1] == '8') {
        ASSERT_GE(saved[0], 0) << "DECRC without DECSC at " << i;
        row = saved[0], column = saved[1], foreground = saved[2], background = saved[3];
        wrapPending = false;
        i += 2;
      } else if (b == 0x1b && i + 1 < out.size() && out[i + 1] == ']') {
        // OSC (palette entries) changes no cell; it ends at ST.
        size_t end = out.find("\x1b\\", i + 2);
        ASSERT_NE(end, std::string::npos) << "OSC without ST at " << i;
        oscs += out.substr(i, end + 2 - i);
        i = end + 2;
      } else if (b == 0x1b) {
        ASSERT_LT(i + 1, out.size());
        ASSERT_EQ(out[i + 1], '[') << "ESC not starting a CSI at " << i;
        size_t j = i + 2;
        std::string params;
        while (j < out.size() && uint8_t(out[j]) >= 0x20 && uint8_t(out[j]) <= 0x3F)
          params += out[j++];
        ASSERT_LT(j, out.size());
        char final = out[j];
        std::vector<int> n = Numbers(params[0] == '?' ? params.substr(1) : params);
        // Moves start from the last column where a wrap is pending.
        if (final == 'H' || final == 'C' || final == 'D') wrapPending = false;
        if (final == 'H') {
          row = n.size() > 0 && n[0] > 0 ? n[0] - 1 : 0;
          column = n.size() > 1 && n[1] > 0 ? n[1] - 1 : 0;
        } else if (final == 'C') {
          column += n.empty() ? 1 : n[0];
        } else if (final == 'D') {
          column -= n.empty() ? 1 : n[0];
        } else if (final == 'm') {
          Sgr(n);
        } else if (final == 'J') {
          for (auto& line : cells)
            for (ShownCell& c : line) c = ShownCell{};
        } else if (final == 'K') {
          for (int c = column; c < columns; ++c) cells[row][c] = ShownCell{};
        } else if (final == 'q') {
          cursorShape = params;
        } else if (params == "?25" && (final == 'h' || final == 'l')) {
          cursorShown = final == 'h';
        } else if (params.empty() || std::string("?<>").find(params[0]) == std::string::npos) {
          ADD_FAILURE() << "unexpected sequence " << params << final;
        }
        i = j + 1;
      } else if (b == '\r') {
        column = 0;
        wrapPending = false;
        ++i;
      } else if (b == '\n') {
        ASSERT_LT(row + 1, rows) << "a line feed on the last row scrolls the terminal";
        ++row;
        wrapPending = false;
        ++i;
      } else {
        ASSERT_GE(b, 0x20) << "raw control byte " << int(b);
        ASSERT_NE(b, 0x7F);
        char32_t code = b;
        int more = 0;
        if (b >= 0xF0)
          code = b & 7, more = 3;
        else if (b >= 0xE0)
          code = b & 15, more = 2;
        else if (b >= 0xC0)
          code = b & 31, more = 1;
        for (int k = 0; k < more; ++k) code = code << 6 | (uint8_t(out[i + 1 + k]) & 0x3F);
        i += 1 + more;
        Put(code);
      }
    }
  }
};

const int kRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Fixture {
  std::vector<uint8_t> cells;
  Frame frame{};
  RenderState state;
  Screen screen;
  Fixture() {
    Resize(kScreenColumns, kScreenRows);
    frame.blinkMode = true;
    frame.cursorShown = false;
  }
  // A blank frame of another text mode, on a terminal of its size.
  void Resize(int columns, int rows) {
    cells.assign(size_t(columns) * size_t(rows) * 2, 0);
    for (size_t i = 0; i < cells.size(); i += 2) {
      cells[i] = ' ';
      cells[i + 1] = 7;
    }
    frame.cells = cells.data();
    frame.columns = columns;
    frame.rows = rows;
    screen.columns = columns;
    screen.rows = rows;
  }
  void Set(int row, int column, uint8_t glyph, uint8_t attribute) {
    cells[size_t(row * frame.columns + column) * 2] = glyph;
    cells[size_t(row * frame.columns + column) * 2 + 1] = attribute;
  }
  std::string Render(bool blinkVisible = true) {
    std::string out;
    RenderFrame(frame, blinkVisible, state, out);
    screen.Run(out);
    return out;
  }
  // The terminal shows `glyph` in exact CGA colours `fg` on `bg`.
  void ExpectCell(int row, int column, uint8_t glyph, int fg, int bg) {
    const ShownCell& c = screen.cells[row][column];
    EXPECT_EQ(c.glyph, Cp437ToUnicode(glyph)) << row << "," << column;
    EXPECT_EQ(c.foreground, kRgb[fg]) << row << "," << column;
    EXPECT_EQ(c.background, kRgb[bg]) << row << "," << column;
  }
};

TEST(TermRender, FirstFrameShowsEveryByteAsItsGlyphInExactColours) {
  Fixture f;
  for (int i = 0; i < kCells; ++i)
    f.Set(i / kScreenColumns, i % kScreenColumns, uint8_t(i), uint8_t(i * 7));
  f.frame.blinkMode = false;
  std::string out = f.Render();
  EXPECT_EQ(f.screen.writes, kCells);
  for (int i = 0; i < kCells; ++i) {
    uint8_t a = uint8_t(i * 7);
    f.ExpectCell(i / kScreenColumns, i % kScreenColumns, uint8_t(i), a & 15, (a >> 4) & 15);
  }
  EXPECT_EQ(out.rfind("\x1b[?2026h", 0), 0u);
  EXPECT_EQ(out.substr(out.size() - 8), "\x1b[?2026l");
}

// A loaded palette repaints the screen in its colours on a 24-bit terminal;
// a 16-colour one keeps its own colour numbers.
TEST(TermRender, ALoadedPaletteGivesTheColoursWhereTheTerminalCanSetThem) {
  Fixture f;
  f.Set(0, 0, 'p', 0x21);
  f.Render();
  f.ExpectCell(0, 0, 'p', 1, 2);
  uint8_t palette[48] = {};
  palette[3] = 63;  // colour 1: pure red
  palette[7] = 32;  // colour 2: green 32 of 63
  f.frame.palette = palette;
  f.frame.lookVersion = 1;
  std::string out = f.Render();
  EXPECT_EQ(f.screen.writes, kCells);  // every cell again
  EXPECT_EQ(f.screen.cells[0][0].foreground, 0xFF0000);
  EXPECT_EQ(f.screen.cells[0][0].background, 0x008100);
  EXPECT_NE(out.find("38;2;255;0;0"), std::string::npos);
  EXPECT_EQ(f.Render(), "");  // the same look twice sends nothing

  Fixture sixteen;
  sixteen.state.depth = ColourDepth::k16;
  sixteen.Set(0, 0, 'p', 0x21);
  sixteen.frame.palette = palette;
  sixteen.frame.lookVersion = 1;
  std::string plain = sixteen.Render();
  EXPECT_EQ(plain.find("38;2"), std::string::npos);
  EXPECT_NE(plain.find("\x1b[34;42m"), std::string::npos) << plain;
  // The colours themselves go into the terminal's palette entries.
  // ANSI colour 4 (blue on a terminal) is the PC's colour 1.
  EXPECT_NE(sixteen.screen.oscs.find(";4;rgb:ff/00/00;"), std::string::npos) << sixteen.screen.oscs;
}

TEST(TermRender, GlyphTableIsPrintableAndDistinct) {
  for (int b = 0; b < 256; ++b) {
    char32_t c = Cp437ToUnicode(uint8_t(b));
    EXPECT_GE(c, 0x20u) << b;
    EXPECT_NE(c, 0x7Fu) << b;
    EXPECT_FALSE(c >= 0x80 && c < 0xA0) << b;  // C1 controls
    if (b > 0 && b < 255 && b != 32) {
      EXPECT_EQ(Cp437FromUnicode(c), b) << b;
    }
  }
}

// The glyphs the programs draw with, written out from the CP437 character
// chart: the editor's function-key blocks and shades, the dialog and status
// frames (half blocks and shades), the input field's diamond, and the
// line-drawing box pieces that art files are full of.
TEST(TermRender, GlyphsThatMatterAreThoseOfTheCharacterChart) {
  const struct {
    uint8_t byte;
    char32_t code;
  } chart[] = {
      {1, U'\u263A'},   {4, U'\u2666'},   {127, U'\u2302'}, {176, U'\u2591'}, {177, U'\u2592'},
      {178, U'\u2593'}, {179, U'\u2502'}, {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'},
      {191, U'\u2510'}, {192, U'\u2514'}, {196, U'\u2500'}, {200, U'\u255A'}, {201, U'\u2554'},
      {205, U'\u2550'}, {217, U'\u2518'}, {218, U'\u250C'}, {219, U'\u2588'}, {220, U'\u2584'},
      {221, U'\u258C'}, {222, U'\u2590'}, {223, U'\u2580'}, {225, U'\u00DF'}, {249, U'\u2219'},
      {250, U'\u00B7'}, {254, U'\u25A0'}, {'A', U'A'},      {' ', U' '},
  };
  for (const auto& c : chart) {
    EXPECT_EQ(uint32_t(Cp437ToUnicode(c.byte)), uint32_t(c.code)) << int(c.byte);
    EXPECT_EQ(Cp437FromUnicode(c.code), c.byte) << int(c.byte);
  }
}

TEST(TermRender, SameFrameTwiceSendsNothing) {
  Fixture f;
  f.Set(3, 4, 'x', 0x1F);
  f.frame.cursorShown = true;
  f.frame.cursor.row = 3;
  f.frame.cursor.column = 5;
  f.Render();
  EXPECT_EQ(f.Render(), "");
}

TEST(TermRender, TypedCharacterSendsOneCellAndTheCursor) {
  Fixture f;
  f.frame.cursorShown = true;
  f.frame.cursor.row = 10;
  f.frame.cursor.column = 20;
  f.Render();
  f.Set(10, 20, 'A', 0x4E);
  f.frame.cursor.column = 21;
  std::string out = f.Render();
  EXPECT_EQ(f.screen.writes, 1);
  f.ExpectCell(10, 20, 'A', 14, 4);
  EXPECT_EQ(f.screen.row, 10);
  EXPECT_EQ(f.screen.column, 21);
  EXPECT_LT(out.size(), 80u) << out;
}

TEST(TermRender, ColoursAreSentOnlyWhenTheyChange) {
  Fixture f;
  f.Render();
  for (int c = 0; c < 10; ++c) f.Set(0, c, 'a', 0x1E);
  std::string out = f.Render();
  EXPECT_EQ(f.screen.writes, 10);
  size_t count = 0;
  for (size_t at = out.find("38;2"); at != std::string::npos; at = out.find("38;2", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << out;
}

TEST(TermRender, GapsBetweenChangedCellsAreSkippedCheaply) {
  Fixture f;
  f.Render();
  f.Set(5, 10, 'a', 7);
  f.Set(5, 12, 'b', 7);  // one unchanged cell between: rewritten or skipped
  f.Set(5, 70, 'c', 7);
  f.Set(6, 0, 'd', 7);
  std::string out = f.Render();
  f.ExpectCell(5, 10, 'a', 7, 0);
  f.ExpectCell(5, 11, ' ', 7, 0);
  f.ExpectCell(5, 12, 'b', 7, 0);
  f.ExpectCell(5, 70, 'c', 7, 0);
  f.ExpectCell(6, 0, 'd', 7, 0);
  EXPECT_LT(out.size(), 60u) << out;
}

TEST(TermRender, BitSevenBlinksOrBrightensTheBackground) {
  Fixture f;
  f.Set(1, 1, 'B', 0x9E);  // yellow on blue, bit 7
  f.Set(1, 2, 'S', 0x1E);  // the same without bit 7
  f.Render(true);
  f.ExpectCell(1, 1, 'B', 14, 1);
  f.Render(false);  // blink phase: the foreground is hidden
  EXPECT_EQ(f.screen.writes, 1);
  f.ExpectCell(1, 1, 'B', 1, 1);
  f.frame.blinkMode = false;  // bright backgrounds
  f.Render(false);
  EXPECT_EQ(f.screen.writes, 1);
  f.ExpectCell(1, 1, 'B', 14, 9);
  f.ExpectCell(1, 2, 'S', 14, 1);
  EXPECT_EQ(f.Render(true), "");  // no blinking without blink mode
  EXPECT_FALSE(FrameBlinks(f.frame));
  f.frame.blinkMode = true;
  EXPECT_TRUE(FrameBlinks(f.frame));
}

TEST(TermRender, BlinkModeSwitchRepaintsEveryBitSevenCell) {
  Fixture f;
  for (int c = 0; c < 30; ++c) f.Set(7, c, 'x', 0x87);
  f.Render();
  f.frame.blinkMode = false;
  f.Render();
  EXPECT_EQ(f.screen.writes, 30);
  f.ExpectCell(7, 29, 'x', 7, 8);
}

// Typing in the editor: the character where the cursor is, a digit of the
// status line far below in other colours, and the cursor back. The cursor
// and its colours are kept (DECSC) and put back (DECRC) rather than moved
// to and sent again, and so small a frame goes without a synchronized
// update.
TEST(TermRender, TypingKeepsTheCursorAndItsColoursForTheWayBack) {
  Fixture f;
  f.frame.cursorShown = true;
  f.frame.cursor.row = 1;
  f.frame.cursor.column = 11;
  f.Render();
  for (int i = 0; i < 3; ++i) {
    f.Set(1, 11 + i, uint8_t('k' + i), 0x07);
    f.Set(23, 6, uint8_t('1' + i), 0x02);
    f.frame.cursor.column = 12 + i;
    std::string out = f.Render();
    f.ExpectCell(1, 11 + i, uint8_t('k' + i), 7, 0);
    f.ExpectCell(23, 6, uint8_t('1' + i), 2, 0);
    EXPECT_EQ(f.screen.row, 1);
    EXPECT_EQ(f.screen.column, 12 + i);
    EXPECT_EQ(out.find("\x1b[?2026"), std::string::npos) << i;
    if (i > 0) {
      // k, then ESC 7, the move, green, 2, ESC 8: the grey needs no sending.
      EXPECT_EQ(out, std::string(1, char('k' + i)) +
                         "\x1b"
                         "7\x1b[24;7H\x1b[38;2;0;170;0m" +
                         char('1' + i) +
                         "\x1b"
                         "8")
          << i;
    }
  }
}

// A signal may cut a frame short; leaving normally never does, so it sends
// no end of a synchronized update that never began.
TEST(TermRender, LeavingEndsNoUpdateItDidNotBegin) {
  std::string out;
  RenderLeave(TerminalSetup{}, 25, out);
  EXPECT_EQ(out.find("2026"), std::string::npos);
}

TEST(TermRender, PointerInvertsItsCellOnlyInTheOutput) {
  Fixture f;
  f.Set(4, 4, 'p', 0x1E);
  f.frame.pointerShown = true;
  f.frame.pointerRow = 4;
  f.frame.pointerColumn = 4;
  f.Render();
  f.ExpectCell(4, 4, 'p', 9, 6);  // 0x1E ^ 0x77: the driver's default masks
  EXPECT_EQ(f.cells[(4 * 80 + 4) * 2 + 1], 0x1E);
  f.frame.pointerColumn = 5;
  f.Render();
  EXPECT_EQ(f.screen.writes, 2);
  f.ExpectCell(4, 4, 'p', 14, 1);
  f.ExpectCell(4, 5, ' ', 0, 7);
}

TEST(TermRender, CursorShapeFollowsTheScanLines) {
  struct {
    int first, last;
    const char* shape;
  } cases[] = {{6, 7, "3 "}, {15, 15, "3 "}, {0, 4, "1 "}, {0, 7, "1 "}};
  for (const auto& c : cases) {
    Fixture f;
    f.frame.cursorShown = true;
    f.frame.cursor.firstScanLine = c.first;
    f.frame.cursor.lastScanLine = c.last;
    f.screen.cursorShown = false;
    f.Render();
    EXPECT_EQ(f.screen.cursorShape, c.shape) << c.first << "-" << c.last;
    EXPECT_TRUE(f.screen.cursorShown);
    f.frame.cursorShown = false;
    f.Render();
    EXPECT_FALSE(f.screen.cursorShown);
  }
}

TEST(TermRender, LinuxConsoleGetsItsOwnCursorSizes) {
  Fixture f;
  f.state.linuxConsole = true;
  f.frame.cursorShown = true;
  f.frame.cursor.firstScanLine = 0;
  std::string out = f.Render();
  EXPECT_NE(out.find("\x1b[?6c"), std::string::npos);
  EXPECT_EQ(out.find(" q"), std::string::npos);
  f.frame.cursor.firstScanLine = 6;
  EXPECT_NE(f.Render().find("\x1b[?2c"), std::string::npos);
  out.clear();
  TerminalSetup console;
  console.linuxConsole = true;
  RenderLeave(console, 25, out);
  EXPECT_NE(out.find("\x1b[?0c"), std::string::npos);
  EXPECT_EQ(out.find(" q"), std::string::npos);
}

TEST(TermRender, SixteenColourFallbackUsesAnsiOrder) {
  Fixture f;
  f.state.depth = ColourDepth::k16;
  f.Set(0, 0, 'r', 0x14);  // red on blue
  f.Set(0, 1, 'y', 0x9E);  // yellow; bright blue background in iCE mode
  f.frame.blinkMode = false;
  f.Render();
  EXPECT_EQ(f.screen.cells[0][0].foreground, 31);
  EXPECT_EQ(f.screen.cells[0][0].background, 44);
  EXPECT_EQ(f.screen.cells[0][1].foreground, 93);
  EXPECT_EQ(f.screen.cells[0][1].background, 104);
}

TEST(TermRender, ColourDepthFromTheEnvironment) {
  struct {
    const char* term;
    const char* colorterm;
    ColourDepth depth;
  } cases[] = {
      {"xterm-256color", nullptr, ColourDepth::k24Bit},
      {"xterm", "truecolor", ColourDepth::k24Bit},
      {"tmux-256color", "", ColourDepth::k24Bit},
      {"linux", nullptr, ColourDepth::k16},
      {"xterm", nullptr, ColourDepth::k16},
      {nullptr, nullptr, ColourDepth::k16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColourDepthFor(c.term, c.colorterm), c.depth) << (c.term ? c.term : "(none)");
  }
}

TEST(TermRender, LeavingPutsThePromptBelowTheScreen) {
  Screen screen;
  std::string out;
  RenderLeave(TerminalSetup{}, 40, out);
  screen.Run(out);
  EXPECT_EQ(screen.row, kScreenRows);
  EXPECT_EQ(screen.column, 0);
  EXPECT_TRUE(screen.cursorShown);
}

TEST(TermRender, LeavingWithTheCursorShownPutsThePromptAtTheCursor) {
  Screen screen;
  std::string out;
  TextCursor cursor;
  cursor.row = 1;
  cursor.column = 0;
  RenderLeave(TerminalSetup{}, 25, out, &cursor);
  EXPECT_EQ(out.find("\r\n"), std::string::npos);  // nothing scrolls
  screen.Run(out);
  EXPECT_EQ(screen.row, 1);
  EXPECT_EQ(screen.column, 0);
  EXPECT_TRUE(screen.cursorShown);
}

// Every way of leaving writes the same bytes (the signal handlers write them
// as they were computed), so the table covers the signal path too.
TEST(TermRender, EnterAndLeaveTakeAndGiveBackEachMode) {
  TerminalSetup plain;
  TerminalSetup styled;
  styled.cursorStyle = 2;
  TerminalSetup metaOn;
  metaOn.metaModes[0] = 1;  // 1036 set by the user
  metaOn.metaModes[1] = 4;  // 1039 permanently reset
  TerminalSetup metaOff;
  metaOff.metaModes[0] = 2;
  metaOff.metaModes[1] = 2;
  TerminalSetup metaUnknown;
  metaUnknown.metaModes[0] = 0;  // kitty: not a mode it knows
  metaUnknown.metaModes[1] = 0;
  TerminalSetup alternate;
  alternate.alternateScreen = true;
  TerminalSetup mouseOn;
  mouseOn.mouseModes[0] = 1;  // 1000
  mouseOn.mouseModes[3] = 3;  // 1006, permanently set
  TerminalSetup palette;
  palette.cgaPalette = true;
  TerminalSetup paletteFound;
  paletteFound.cgaPalette = true;
  for (int n = 0; n < 16; ++n) paletteFound.palette[n] = n == 8 ? "" : "rgb:10/20/30";
  TerminalSetup console;
  console.linuxConsole = true;
  console.cgaPalette = true;
  TerminalSetup pixels;
  pixels.pixelMouse = true;
  pixels.pixelMouseMode = 2;
  TerminalSetup resized;
  resized.restoreRows = 24;
  resized.restoreColumns = 80;
  const struct {
    const char* name;
    const TerminalSetup& setup;
    std::vector<std::string> enterHas, enterLacks, leaveHas, leaveLacks;
  } cases[] = {
      {"nothing known",
       plain,
       {"\x1b[>1u", "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h", "\x1b[?25l"},
       {"\x1b]", "1036", "1039", "1049"},
       {"\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l", "\x1b[<u", "\x1b[?25h", "\x1b[0m"},
       {" q", "\x1b]", "t", "1036", "1039", "1049"}},
      {"cursor style reported", styled, {}, {" q"}, {"\x1b[2 q"}, {"\x1b[0 q", "\x1b[1 q"}},
      {"Meta set by the user, Alt for good",
       metaOn,
       {"\x1b[?1036h"},
       {"1039"},
       {"\x1b[?1036h"},
       {"\x1b[?1036l", "1039"}},
      {"Meta modes off", metaOff, {"\x1b[?1036h\x1b[?1039h"}, {}, {"\x1b[?1039l\x1b[?1036l"}, {}},
      {"Meta modes not known", metaUnknown, {}, {"1036", "1039"}, {}, {"1036", "1039"}},
      {"alternate screen", alternate, {"\x1b[?1049h"}, {}, {"\x1b[0m\x1b[?1049l"}, {"H"}},
      {"mouse modes set before",
       mouseOn,
       {},
       {},
       {"\x1b[?1006h\x1b[?1003l\x1b[?1002l\x1b[?1000h"},
       {}},
      {"CGA palette",
       palette,
       {"\x1b]4;0;rgb:00/00/00;1;rgb:aa/00/00;2;rgb:00/aa/00;3;rgb:aa/55/00;4;rgb:00/00/aa;"
        "5;rgb:aa/00/aa;6;rgb:00/aa/aa;7;rgb:aa/aa/aa;8;rgb:55/55/55;9;rgb:ff/55/55;"
        "10;rgb:55/ff/55;11;rgb:ff/ff/55;12;rgb:55/55/ff;13;rgb:ff/55/ff;14;rgb:55/ff/ff;"
        "15;rgb:ff/ff/ff\x1b\\"},
       {},
       {"\x1b]104;0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15\x1b\\"},
       {"\x1b]104\x1b"}},
      {"CGA palette, entries reported",
       paletteFound,
       {},
       {},
       {"\x1b]104;8\x1b\\\x1b]4;0;rgb:10/20/30;1;rgb:10/20/30;", ";7;rgb:10/20/30;9;rgb:10/20/30;",
        ";15;rgb:10/20/30\x1b\\"},
       {"104;0"}},
      {"Linux console",
       console,
       {"\x1b]P0000000", "\x1b]P1aa0000", "\x1b]P3aa5500", "\x1b]P40000aa", "\x1b]Pfffffff",
        "\x1b[?1003h"},
       {"\x1b[>1u", "1036", "\x1b]4"},
       {"\x1b]R", "\x1b[?0c", "\x1b[?1003l"},
       {"\x1b[<u", "1036", " q"}},
      {"size asked for", resized, {}, {"t"}, {"\x1b[8;24;80t"}, {}},
      {"pixel reports", pixels, {"\x1b[?1006h\x1b[?1016h"}, {}, {"\x1b[?1016l\x1b[?1006l"}, {}},
      {"pixel reports not known", plain, {}, {"1016"}, {}, {"1016"}},
  };
  for (const auto& c : cases) {
    std::string enter, leave;
    RenderEnter(c.setup, enter);
    RenderLeave(c.setup, 25, leave);
    for (const std::string& s : c.enterHas) {
      EXPECT_NE(enter.find(s), std::string::npos) << c.name << ": enter lacks " << s.substr(1);
    }
    for (const std::string& s : c.enterLacks) {
      EXPECT_EQ(enter.find(s), std::string::npos) << c.name << ": enter has " << s.substr(1);
    }
    for (const std::string& s : c.leaveHas) {
      EXPECT_NE(leave.find(s), std::string::npos) << c.name << ": leave lacks " << s.substr(1);
    }
    for (const std::string& s : c.leaveLacks) {
      EXPECT_EQ(leave.find(s), std::string::npos) << c.name << ": leave has " << s.substr(1);
    }
  }
}

TEST(TermRender, UnknownCursorStyleIsNeverSent) {
  Fixture f;
  f.state.shapeCursor = false;
  f.frame.cursorShown = true;
  for (int first : {0, 15, 6}) {
    f.frame.cursor.firstScanLine = first;
    EXPECT_EQ(f.Render().find(" q"), std::string::npos) << first;
    EXPECT_TRUE(f.screen.cursorShown) << first;
  }
}

TEST(TermRender, OneRowShortShowsTheRowsFromTopRow) {
  Fixture f;
  f.state.topRow = 1;
  f.state.shownRows = 24;
  f.Set(0, 0, 'a', 7);
  f.Set(1, 0, 'b', 7);
  f.Set(24, 79, 'z', 7);
  f.frame.cursorShown = true;
  f.frame.cursor.row = 5;
  f.frame.cursor.column = 3;
  f.Render();
  EXPECT_EQ(f.screen.cells[0][0].glyph, U'b');
  EXPECT_EQ(f.screen.cells[23][79].glyph, U'z');
  for (int c = 0; c < kScreenColumns; ++c) EXPECT_FALSE(f.screen.cells[24][c].written) << c;
  EXPECT_EQ(f.screen.row, 4);
  EXPECT_EQ(f.screen.column, 3);
  f.Set(1, 1, 'c', 7);  // an update lands on the terminal row that shows it
  f.Render();
  EXPECT_EQ(f.screen.cells[0][1].glyph, U'c');
  EXPECT_EQ(f.screen.writes, 1);
  // A notice takes the row below the shown ones at the next full repaint.
  f.state.shownRows = 23;
  f.state.notice = "short";
  f.state.valid = false;
  f.Render();
  EXPECT_EQ(f.screen.cells[23][0].glyph, U's');
  EXPECT_EQ(f.screen.row, 4);  // and the cursor goes back to its place
}

// A text mode larger than 80 x 25 on a terminal of its size: every cell
// once, then only the one that changed.
TEST(TermRender, ALargeModeIsDrawnWholeThenOnlyWhatChanges) {
  Fixture f;
  f.Resize(132, 40);
  f.Set(0, 0, 'a', 0x1E);
  f.Set(20, 100, 'm', 0x07);
  f.Set(39, 131, 'z', 0x4F);
  f.Render();
  EXPECT_EQ(f.screen.writes, 132 * 40);
  f.ExpectCell(0, 0, 'a', 14, 1);
  f.ExpectCell(20, 100, 'm', 7, 0);
  f.ExpectCell(39, 131, 'z', 15, 4);
  f.Set(30, 120, 'q', 0x2A);
  std::string out = f.Render();
  EXPECT_EQ(f.screen.writes, 1);
  f.ExpectCell(30, 120, 'q', 10, 2);
  EXPECT_EQ(out, "\x1b[31;121H\x1b[38;2;85;255;85;48;2;0;170;0mq");
}

// The cells kept are those of the last frame's size: a frame of another
// size (the program set a new mode) is drawn whole, on a cleared terminal.
TEST(TermRender, AFrameOfAnotherSizeIsDrawnWhole) {
  Fixture f;
  f.Set(24, 79, 'e', 0x07);
  f.Render();
  f.Resize(100, 30);
  f.Set(29, 99, 'E', 0x07);
  std::string out = f.Render();
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(f.screen.writes, 100 * 30);
  f.ExpectCell(29, 99, 'E', 7, 0);
  f.ExpectCell(24, 79, ' ', 7, 0);
  // Back to 80 x 25, as the first frame was but for one cell, while the
  // terminal stays 100 x 30: the frame at the top left, the rest blank.
  f.Resize(80, 25);
  f.screen.columns = 100;
  f.screen.rows = 30;
  f.Render();
  EXPECT_EQ(f.screen.writes, 80 * 25);
  EXPECT_EQ(f.screen.cells[29][99].glyph, U' ');
  EXPECT_EQ(f.screen.cells[29][99].foreground, -1);  // cleared, not drawn
  EXPECT_EQ(f.screen.cells[24][79].foreground, kRgb[7]);
}

// While a dialog is open the user may make the terminal narrower than the
// mode: it shows the frame's left columns, and no line wraps. After the
// last column the terminal holds its cursor there with a wrap pending, so
// a move along the row from there must not count from one column further.
TEST(TermRender, ATerminalNarrowerThanTheFrameShowsItsLeftColumnsAndNothingWraps) {
  const struct {
    const char* name;
    ColourDepth depth;
    bool linuxConsole;
  } cases[] = {
      {"24-bit", ColourDepth::k24Bit, false},
      {"16 colours", ColourDepth::k16, false},
      {"Linux console", ColourDepth::k16, true},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.state.depth = c.depth;
    f.state.linuxConsole = c.linuxConsole;
    f.Resize(120, 30);
    f.screen.columns = 100;
    f.state.shownColumns = 100;
    for (int r = 0; r < 30; ++r) {
      for (int col = 0; col < 120; ++col) {
        f.Set(r, col, uint8_t('0' + col % 10), col < 100 ? 0x07 : 0x1F);
      }
    }
    // A cursor in a column the terminal does not have is not shown.
    f.frame.cursorShown = true;
    f.frame.cursor.row = 3;
    f.frame.cursor.column = 110;
    f.Render();
    EXPECT_EQ(f.screen.writes, 100 * 30) << c.name;
    EXPECT_EQ(f.screen.cells[0][99].glyph, U'9') << c.name;
    EXPECT_EQ(f.screen.cells[29][99].glyph, U'9') << c.name;
    EXPECT_FALSE(f.screen.cursorShown) << c.name;
    // Beyond the terminal's edge nothing is sent; the cursor within it shows.
    f.Set(5, 110, 'x', 0x1F);
    f.frame.cursor.column = 10;
    f.Render();
    EXPECT_EQ(f.screen.writes, 0) << c.name;
    EXPECT_TRUE(f.screen.cursorShown) << c.name;
    EXPECT_EQ(f.screen.row, 3) << c.name;
    EXPECT_EQ(f.screen.column, 10) << c.name;
    // The last column leaves the wrap pending; the next cell is on its row.
    f.frame.cursorShown = false;
    f.Set(5, 99, 'r', 0x07);
    f.Render();
    f.Set(5, 50, 'l', 0x07);
    f.Render();
    EXPECT_EQ(f.screen.writes, 1) << c.name;
    EXPECT_EQ(f.screen.cells[5][50].glyph, U'l') << c.name;
    EXPECT_EQ(f.screen.cells[5][49].glyph, U'9') << c.name;
    EXPECT_EQ(f.screen.cells[5][99].glyph, U'r') << c.name;
  }
}

// A 40-row mode on a 30-row terminal shows rows 10-39 with the pan at the
// bottom; rows above it change nothing on the terminal.
TEST(TermRender, AShorterTerminalShowsTheRowsFromTopRowOfALargeMode) {
  Fixture f;
  f.Resize(100, 40);
  f.screen.rows = 30;
  f.state.topRow = 10;
  f.state.shownRows = 30;
  f.Set(9, 0, 'n', 0x07);
  f.Set(10, 0, 't', 0x07);
  f.Set(39, 99, 'b', 0x07);
  f.frame.cursorShown = true;
  f.frame.cursor.row = 39;
  f.frame.cursor.column = 5;
  f.Render();
  EXPECT_EQ(f.screen.writes, 100 * 30);
  EXPECT_EQ(f.screen.cells[0][0].glyph, U't');
  EXPECT_EQ(f.screen.cells[29][99].glyph, U'b');
  EXPECT_EQ(f.screen.row, 29);
  EXPECT_EQ(f.screen.column, 5);
  f.Set(9, 1, 'x', 0x07);
  EXPECT_EQ(f.Render(), "");
}

// The prompt after leaving goes below a screen of any size, or on the
// terminal's last row, which then scrolls up by one.
TEST(TermRender, LeavingPutsThePromptBelowALargeScreen) {
  const struct {
    int terminalRows, screenRows;
    const char* ending;
  } cases[] = {
      {50, 40, "\x1b[41H"},
      {40, 40, "\x1b[40H\r\n"},
      {30, 40, "\x1b[30H\r\n"},
  };
  for (const auto& c : cases) {
    std::string out;
    RenderLeave(TerminalSetup{}, c.terminalRows, out, nullptr, 0, c.screenRows);
    std::string ending = c.ending;
    ASSERT_GE(out.size(), ending.size());
    EXPECT_EQ(out.substr(out.size() - ending.size()), ending)
        << c.terminalRows << " rows, screen of " << c.screenRows;
  }
}

// Over a picture under the text the see-through cells of its area take the
// terminal's own background (SGR 49) and every other cell its colour; a
// cell drawn on later gets its colour back, and blanked again loses it.
TEST(TermRender, SeeThroughCellsOfTheAreaTakeTheDefaultBackground) {
  Fixture f;
  f.state.clearColumn = 0;
  f.state.clearRow = 0;
  f.state.clearColumns = 40;
  f.state.clearRows = 22;
  f.Set(0, 0, 'A', 0x07);   // drawn: light grey A on black
  f.Set(0, 1, ' ', 0x07);   // blank on black
  f.Set(0, 2, ' ', 0x17);   // blank on blue
  f.Set(0, 3, 0, 0x0F);     // character 0 on black
  f.Set(0, 4, 255, 0x8F);   // blinking: bit 7 hides it
  f.Set(0, 45, ' ', 0x07);  // outside the area's columns
  f.Set(23, 1, ' ', 0x07);  // outside its rows (the status line's)
  f.Render();
  struct Case {
    int row, column, background;
  } cases[] = {
      {0, 0, kRgb[0]}, {0, 1, kDefaultBackground}, {0, 2, kRgb[1]},  {0, 3, kDefaultBackground},
      {0, 4, kRgb[0]}, {0, 45, kRgb[0]},           {23, 1, kRgb[0]}, {5, 5, kDefaultBackground},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.screen.cells[c.row][c.column].background, c.background) << c.row << "," << c.column;
  }
  f.Set(0, 1, 'B', 0x07);
  f.Render();
  EXPECT_EQ(f.screen.writes, 1);
  EXPECT_EQ(f.screen.cells[0][1].background, kRgb[0]);
  f.Set(0, 1, ' ', 0x07);
  f.Render();
  EXPECT_EQ(f.screen.writes, 1);
  EXPECT_EQ(f.screen.cells[0][1].background, kDefaultBackground);
  f.Render();
  EXPECT_EQ(f.screen.writes, 0);
}

}  // namespace
}  // namespace platform::term
