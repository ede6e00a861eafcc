#include "platform/window/text_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/picture/text_picture.h"
#include "platform/text/backend.h"
#include "platform/text/clipboard.h"
#include "platform/text/keyboard.h"
#include "platform/text/mouse.h"
#include "platform/text/text_screen.h"
#include "platform/window/sdl_library.h"
#include "tests/sdl_events.h"

namespace {

using platform::ExtendedKey;
using platform::ScanCode;

// The text window on SDL's offscreen driver: a real window and renderer
// without a display, fed with events as a window system would send them.
class TextWindow : public testing::Test {
 protected:
  void SetUp() override {
    artkit_test::UseOffscreenDriver();
    platform::ResetPlatformState();
    std::string error;
    if (!platform::window::Install("test", error)) GTEST_SKIP() << error;
  }
  void TearDown() override { platform::window::Uninstall(); }

  static void KeyDown(SDL_Keycode sym, Uint16 mod = 0) { artkit_test::PushKeyDown(sym, mod); }
  static void Text(const char* text) { artkit_test::PushText(text); }
  void Motion(int x, int y, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    artkit_test::PushEvent(e);
  }
};

// The window opens at the largest whole scale of 640 x 400 that the work
// area takes, a title bar above it.
TEST(WindowScale, LargestWholeScaleThatFitsTheWorkArea) {
  const struct {
    int width, height;  // the work area
    int scale;
  } cases[] = {
      {1280, 1024, 2},  // 1280 x 800
      {1280, 994, 2},   // a panel of 30 pixels
      {1280, 847, 1},   // no room for 800 and the title bar
      {1920, 1050, 2}, {2560, 1400, 3}, {3840, 2110, 5},
      {1024, 740, 1},  {600, 400, 1},  // smaller than the screen itself: still 1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::window::OpeningScale(c.width, c.height), c.scale)
        << c.width << "x" << c.height;
  }
}

TEST_F(TextWindow, KeysArriveAsThePcKeyboardGivesThem) {
  KeyDown(SDLK_x, KMOD_LALT);
  Text("x");  // the window system's text for the same press is not typed
  KeyDown(SDLK_F5);
  KeyDown(SDLK_F1, KMOD_LSHIFT);
  KeyDown(SDLK_HOME, KMOD_LCTRL);
  KeyDown(SDLK_RIGHT, KMOD_LCTRL);
  KeyDown(SDLK_UP);
  KeyDown(SDLK_a);
  Text("a");
  KeyDown(SDLK_a, KMOD_LCTRL);
  KeyDown(SDLK_ESCAPE);
  KeyDown(SDLK_RETURN);
  KeyDown(SDLK_BACKSPACE);
  Text("\xC3\xA9\xE2\x96\x91");  // é ░
  Text("\xE2\x82\xAC");          // € has no CP437 glyph: no key
  KeyDown(SDLK_LSHIFT);          // a modifier alone is no key
  const platform::Key expected[] = {
      ExtendedKey(ScanCode::AltX),
      ExtendedKey(ScanCode::F5),
      ExtendedKey(ScanCode{84}),  // Shift+F1
      ExtendedKey(ScanCode::CtrlHome),
      ExtendedKey(ScanCode::CtrlRight),
      ExtendedKey(ScanCode::Up),
      "a",
      "\x01",
      "\x1b",
      "\r",
      "\x08",
      "\x82",
      "\xB0",
  };
  for (const platform::Key& key : expected) EXPECT_EQ(platform::PollKey(), key);
  EXPECT_EQ(platform::PollKey(), "");
}

TEST_F(TextWindow, F11AndAltEnterToggleFullScreenInsteadOfTyping) {
  KeyDown(SDLK_F11);
  KeyDown(SDLK_RETURN, KMOD_LALT);
  EXPECT_EQ(platform::PollKey(), "");
}

TEST_F(TextWindow, ClosingTheWindowIsAltX) {
  artkit_test::PushQuit();
  EXPECT_EQ(platform::PollKey(), ExtendedKey(ScanCode::AltX));
  EXPECT_EQ(platform::PollKey(), "");  // once per close, not from then on
}

// Shift+Insert pastes the desktop's clipboard into a program that takes
// pastes, kept to the most a terminal's paste keeps; in one that does not,
// it is the Insert key.
TEST_F(TextWindow, ShiftInsertPastesTheClipboardCutToTheMostKept) {
  std::vector<std::string> lines = {"ab\xB0", std::string(platform::kMostPasteBytes, 'x')};
  platform::CurrentBackend().SetClipboard(lines);
  KeyDown(SDLK_INSERT, KMOD_LSHIFT);
  EXPECT_EQ(platform::PollKey(), ExtendedKey(ScanCode::Ins));
  std::string pasted;
  EXPECT_FALSE(platform::TakePaste(pasted));

  platform::EnablePastes(true);
  KeyDown(SDLK_INSERT, KMOD_LSHIFT);
  EXPECT_EQ(platform::PollKey(), "");
  ASSERT_TRUE(platform::TakePaste(pasted));
  ASSERT_EQ(pasted.size(), platform::kMostPasteBytes);
  EXPECT_EQ(pasted.substr(0, 5), "ab\xB0\nx");
  EXPECT_EQ(pasted.find_first_not_of('x', 4), std::string::npos);
  EXPECT_FALSE(platform::TakePaste(pasted));
}

// The window shows screen memory exactly as the rasterizer draws it, scaled
// by a whole number.
TEST_F(TextWindow, TheWindowShowsTheRasterizedScreen) {
  uint8_t* screen = platform::ScreenMemory();
  for (int i = 0; i < platform::kScreenRows * platform::kScreenColumns; ++i) {
    screen[i * 2] = uint8_t(176 + i % 48);
    screen[i * 2 + 1] = uint8_t(i % 128);  // no bit 7: no blink phase to meet
  }
  platform::SetCursorVisible(false);
  platform::MouseShow();
  platform::MouseReport(40, 12, false);
  platform::Present();

  std::vector<uint32_t> window;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
  int scale = platform::window::Scale();
  ASSERT_GE(scale, 1);
  int left = (width - 640 * scale) / 2;
  int top = (height - 400 * scale) / 2;
  std::string error;
  const platform::ConsoleFont* font = platform::SystemConsoleFont(error);
  ASSERT_NE(font, nullptr) << error;
  std::vector<uint8_t> expected(640 * 400);
  platform::DrawTextFrame(*font, platform::CurrentFrame(), false, 0, expected.data(), 640);
  int wrong = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint32_t want = platform::kCgaPalette[expected[size_t(y) * 640 + size_t(x)]];
      uint32_t got = window[size_t(top + y * scale) * size_t(width) + size_t(left + x * scale)];
      if (got != want && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
  // The pointer's cell is drawn inverted: it is not the plain cell.
  uint8_t* cell = screen + 12 * 160 + 40 * 2;
  EXPECT_NE(
      window[size_t(top + (12 * 16 + 15) * scale) * size_t(width) + size_t(left + 40 * 8 * scale)],
      platform::kCgaPalette[(cell[1] >> 4) & 7]);
}

// A loaded font of 8-row glyphs is drawn 16 rows high (each row twice) and
// a loaded palette gives the colours: glyph 1 is its top row only, colour 1
// pure red, colour 0 a dark green.
TEST_F(TextWindow, ALoadedFontAndPaletteDrawTheScreen) {
  std::vector<uint8_t> font(8 * 256, 0);
  font[1 * 8] = 0xFF;
  std::vector<uint8_t> palette(48, 0);
  palette[1] = 20;  // colour 0: green 20
  palette[3] = 63;  // colour 1: red 63
  uint8_t* screen = platform::ScreenMemory();
  for (int i = 0; i < platform::kScreenRows * platform::kScreenColumns; ++i) {
    screen[i * 2] = 1;
    screen[i * 2 + 1] = 0x01;
  }
  platform::SetCursorVisible(false);
  platform::SetTextFont(font.data(), 8);
  platform::SetTextPalette(palette.data());
  platform::Present();
  std::vector<uint32_t> window;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
  int scale = platform::window::Scale();
  int left = (width - 640 * scale) / 2;
  int top = (height - 400 * scale) / 2;
  auto at = [&](int x, int y) {
    return window[size_t(top + y * scale) * size_t(width) + size_t(left + x * scale)];
  };
  EXPECT_EQ(at(0, 0), 0xFF0000u);
  EXPECT_EQ(at(7, 1), 0xFF0000u);  // the 8-row glyph's row 0 is rows 0 and 1
  EXPECT_EQ(at(0, 2), 0x005000u);  // 20 * 255 / 63 = 80
  EXPECT_EQ(at(0, 16), 0xFF0000u);
  // Back to the built-in font and colours: glyph 1 is the VGA's smiling face,
  // whose top row is empty, on black.
  platform::SetTextFont(nullptr, 0);
  platform::SetTextPalette(nullptr);
  platform::Present();
  ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
  EXPECT_EQ(at(0, 0), 0x000000u);
}

TEST_F(TextWindow, TheMouseMovesInCells) {
  int scale = platform::window::Scale();
  std::vector<uint32_t> window;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
  int left = (width - 640 * scale) / 2;
  int top = (height - 400 * scale) / 2;
  Motion(left + (10 * 8 + 7) * scale, top + (5 * 16 + 15) * scale, true);
  platform::PollKey();
  EXPECT_EQ(platform::MouseColumn(), 10);
  EXPECT_EQ(platform::MouseRow(), 5);
  int x = 0;
  int y = 0;
  int buttons = 0;
  platform::MouseGetState(x, y, buttons);
  EXPECT_EQ(buttons & 1, 1);
  Motion(left + 80 * 8 * scale + 5, top - 1, false);  // beyond the picture: the edge cell
  platform::PollKey();
  EXPECT_EQ(platform::MouseColumn(), 79);
  EXPECT_EQ(platform::MouseRow(), 0);
}

// The window knows the pointer to the pixel: it tells the half of the cell,
// and the right button as well as the left.
TEST_F(TextWindow, TheMouseTellsTheHalfCellAndTheRightButton) {
  int scale = platform::window::Scale();
  std::vector<uint32_t> window;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
  int left = (width - 640 * scale) / 2;
  int top = (height - 400 * scale) / 2;
  auto button = [&](Uint8 which, bool down, int row16) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.x = left + (3 * 8 + 4) * scale;
    e.button.y = top + (7 * 16 + row16) * scale;
    artkit_test::PushEvent(e);
  };
  int x = 0;
  int y = 0;
  int buttons = 0;
  button(SDL_BUTTON_RIGHT, true, 12);
  platform::PollKey();
  platform::MouseGetState(x, y, buttons);
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(y, 7 * 8 + 4) << "the lower half";
  EXPECT_TRUE(platform::MouseHalfKnown());
  button(SDL_BUTTON_LEFT, true, 3);
  platform::PollKey();
  platform::MouseGetState(x, y, buttons);
  EXPECT_EQ(buttons, 3) << "both held";
  EXPECT_EQ(y, 7 * 8) << "the upper half";
  button(SDL_BUTTON_RIGHT, false, 3);
  button(SDL_BUTTON_LEFT, false, 3);
  platform::PollKey();
  platform::PollKey();
  platform::MouseGetState(x, y, buttons);
  EXPECT_EQ(buttons, 0);
}

// The cells the window holds, counted at the scale it opened at: 80 x 25 as
// it opened, more in a larger window, fewer in a smaller one.
TEST_F(TextWindow, DisplaySizeCountsWholeCellsAtTheOpeningScale) {
  int s = platform::window::Scale();
  ASSERT_GE(s, 1);
  const struct {
    int width, height;  // window units, at scale 1
    int columns, rows;
  } cases[] = {
      {640, 400, 80, 25},      // as it opened
      {800, 480, 100, 30},     // larger
      {807, 495, 100, 30},     // cells cut by the edge do not count
      {1280, 800, 160, 50},    // twice the size: twice the cells, not larger ones
      {1000, 1600, 125, 100},  // narrower and taller
      {400, 320, 50, 20},      // smaller: fewer
  };
  for (const auto& c : cases) {
    platform::window::Resize(c.width * s, c.height * s);
    platform::PollKey();
    int columns = 0;
    int rows = 0;
    platform::DisplaySize(columns, rows);
    EXPECT_EQ(columns, c.columns) << c.width << "x" << c.height;
    EXPECT_EQ(rows, c.rows) << c.width << "x" << c.height;
  }
}

// Full screen holds the display's cells: the offscreen driver's display is
// 1024 x 768, 128 x 48 cells at scale 1. (That driver leaves the window at
// the display's size when full screen ends, so only the way there is
// tested.)
TEST_F(TextWindow, FullScreenHoldsTheDisplaysCells) {
  ASSERT_EQ(platform::window::Scale(), 1) << "the offscreen display opens the window at scale 1";
  KeyDown(SDLK_F11);
  platform::PollKey();
  int columns = 0;
  int rows = 0;
  platform::DisplaySize(columns, rows);
  EXPECT_EQ(columns, 128);
  EXPECT_EQ(rows, 48);
}

// The program's side of a window made larger: it asks the display's size
// and sets that mode (100 x 30 here), with a full block in light red on the
// last cell and green at column 80 of row 0, the rest black.
void ShowHundredByThirty() {
  int columns = 0;
  int rows = 0;
  platform::DisplaySize(columns, rows);
  ASSERT_EQ(columns, 100);
  ASSERT_EQ(rows, 30);
  ASSERT_TRUE(platform::SetScreenSize(columns, rows));
  uint8_t* screen = platform::ScreenMemory();
  screen[(29 * 100 + 99) * 2] = 219;
  screen[(29 * 100 + 99) * 2 + 1] = 0x4C;
  screen[80 * 2 + 1] = 0x20;
  platform::SetCursorVisible(false);
  platform::Present();
}

// The larger mode fills the larger window cell for cell, and the pointer
// reaches its last column and row, to the half cell.
TEST_F(TextWindow, ALargerModeFillsTheLargerWindow) {
  int s = platform::window::Scale();
  platform::window::Resize(800 * s, 480 * s);
  platform::PollKey();
  ShowHundredByThirty();
  std::vector<uint32_t> window;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
  ASSERT_EQ(width, 800 * s);
  ASSERT_EQ(height, 480 * s);
  EXPECT_EQ(platform::window::Scale(), s);
  auto at = [&](int x, int y) { return window[size_t(y * s) * size_t(width) + size_t(x * s)]; };
  EXPECT_EQ(at(99 * 8, 29 * 16), 0xFF5555u);
  EXPECT_EQ(at(799, 479), 0xFF5555u);
  EXPECT_EQ(at(99 * 8 - 1, 29 * 16), 0u);
  EXPECT_EQ(at(80 * 8 + 3, 5), 0x00AA00u);
  EXPECT_EQ(at(3, 16 + 5), 0u);

  Motion((99 * 8 + 7) * s, (29 * 16 + 15) * s, false);
  platform::PollKey();
  EXPECT_EQ(platform::MouseColumn(), 99);
  EXPECT_EQ(platform::MouseRow(), 29);
  int x = 0;
  int y = 0;
  int buttons = 0;
  platform::MouseGetState(x, y, buttons);
  EXPECT_EQ(y, 29 * 8 + 4) << "the lower half";
  Motion((90 * 8) * s, 200 * 16 * s, false);  // below the picture: the last row
  platform::PollKey();
  EXPECT_EQ(platform::MouseColumn(), 90);
  EXPECT_EQ(platform::MouseRow(), 29);
}

// The picture of 800 x 480 takes the largest whole scale the window gives
// it, centred: 1700 x 900 takes it once (though 640 x 400 would fit twice),
// 1600 x 960 twice.
TEST_F(TextWindow, ALargerModeTakesTheScaleThatFitsIt) {
  int s = platform::window::Scale();
  platform::window::Resize(800 * s, 480 * s);
  platform::PollKey();
  ShowHundredByThirty();
  const struct {
    int width, height;
    int scale, left, top;
  } cases[] = {
      {1700, 900, 1, 450, 210},
      {1600, 960, 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    platform::window::Resize(c.width, c.height);
    platform::PollKey();
    std::vector<uint32_t> window;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
    ASSERT_EQ(width, c.width);
    EXPECT_EQ(platform::window::Scale(), c.scale);
    auto at = [&](int x, int y) { return window[size_t(y) * size_t(width) + size_t(x)]; };
    int x = c.left + 99 * 8 * c.scale;
    int y = c.top + 29 * 16 * c.scale;
    EXPECT_EQ(at(x, y), 0xFF5555u);  // the last cell's first pixel
    EXPECT_EQ(at(x - 1, y), 0u);
    EXPECT_EQ(at(c.left + 80 * 8 * c.scale, c.top), 0x00AA00u);
  }
}

// Ctrl+Plus (or Equals, or the keypad's Plus) and Ctrl+Minus step the scale
// between 1 and 8, Ctrl+0 goes back to the one that fits (2 in 1280 x 800);
// none of them reaches the program, nor does the text the window system
// sends for the press, and the window holds the cells it held.
TEST_F(TextWindow, ZoomKeysStepTheScaleAndNeverReachTheProgram) {
  platform::window::Resize(1280 * platform::window::Scale(), 800 * platform::window::Scale());
  platform::PollKey();
  ASSERT_EQ(platform::window::Scale(), 2);
  int columns = 0;
  int rows = 0;
  platform::DisplaySize(columns, rows);
  const struct {
    SDL_Keycode sym;
    Uint16 mod;
    const char* text;
    int scale;
  } cases[] = {
      {SDLK_EQUALS, KMOD_LCTRL, "=", 3},   {SDLK_EQUALS, KMOD_LCTRL | KMOD_LSHIFT, "+", 4},
      {SDLK_KP_PLUS, KMOD_RCTRL, "+", 5},  {SDLK_PLUS, KMOD_LCTRL, "+", 6},
      {SDLK_EQUALS, KMOD_LCTRL, "=", 7},   {SDLK_EQUALS, KMOD_LCTRL, "=", 8},
      {SDLK_EQUALS, KMOD_LCTRL, "=", 8},  // the most
      {SDLK_0, KMOD_LCTRL, "0", 2},       // back to fit
      {SDLK_MINUS, KMOD_LCTRL, "-", 1},   // below fit
      {SDLK_KP_MINUS, KMOD_LCTRL, "-", 1}, {SDLK_KP_0, KMOD_LCTRL, "0", 2},
      {SDLK_PLUS, KMOD_LCTRL, "+", 3},     {SDLK_MINUS, KMOD_LCTRL, "-", 2},
      {SDLK_MINUS, KMOD_LCTRL, "-", 1},    {SDLK_MINUS, KMOD_LCTRL, "-", 1},  // the least
  };
  int step = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("step " + std::to_string(step++));
    KeyDown(c.sym, c.mod);
    Text(c.text);
    EXPECT_EQ(platform::PollKey(), "");
    EXPECT_EQ(platform::window::Scale(), c.scale);
    int nowColumns = 0;
    int nowRows = 0;
    platform::DisplaySize(nowColumns, nowRows);
    EXPECT_EQ(nowColumns, columns);
    EXPECT_EQ(nowRows, rows);
  }
  // The same keys without Ctrl type as before, and a zoom key takes only
  // its own press's text.
  KeyDown(SDLK_EQUALS, KMOD_LCTRL);
  KeyDown(SDLK_EQUALS);
  Text("=");
  KeyDown(SDLK_KP_PLUS);
  Text("+");
  KeyDown(SDLK_0, KMOD_LCTRL | KMOD_LALT);  // Ctrl+Alt may be AltGr: Alt+0 as ever
  Text("0");
  EXPECT_EQ(platform::PollKey(), "=");
  EXPECT_EQ(platform::PollKey(), "+");
  EXPECT_EQ(platform::PollKey(), ExtendedKey(ScanCode{0x81}));
  EXPECT_EQ(platform::PollKey(), "");
  EXPECT_EQ(platform::window::Scale(), 2);
  // Full screen keeps the zoom.
  KeyDown(SDLK_F11);
  platform::PollKey();
  EXPECT_EQ(platform::window::Scale(), 2);
}

// The screen for the zoomed views: blue, with a light red full block on the
// first cell and on the last.
void ShowCornerBlocks(int cursorRow, int cursorColumn) {
  uint8_t* screen = platform::ScreenMemory();
  for (int i = 0; i < platform::kScreenRows * platform::kScreenColumns; ++i) {
    screen[i * 2] = ' ';
    screen[i * 2 + 1] = 0x10;
  }
  for (int i : {0, platform::kScreenRows * platform::kScreenColumns - 1}) {
    screen[i * 2] = 219;
    screen[i * 2 + 1] = 0x1C;
  }
  platform::SetCursorPosition(cursorRow, cursorColumn);
  platform::Present();
}

// Zoomed to 4 in a window of 640 x 400 (a cell 32 x 64, a quarter of the
// picture shown), the view goes after the cursor as little as it must: to
// the last cell, which then sits in the window's corner, and back; clicks
// land on the cell under the pointer; a pointer moved onto the last whole
// column shown pans the view by one.
TEST_F(TextWindow, AZoomedViewFollowsTheCursorAndThePointer) {
  int s = platform::window::Scale();
  platform::window::Resize(640 * s, 400 * s);
  platform::PollKey();
  ASSERT_EQ(platform::window::Scale(), 1);
  ShowCornerBlocks(0, 0);
  for (int i = 0; i < 3; ++i) KeyDown(SDLK_EQUALS, KMOD_LCTRL);
  platform::PollKey();
  ASSERT_EQ(platform::window::Scale(), 4);
  std::vector<uint32_t> window;
  int width = 0;
  int height = 0;
  auto at = [&](int x, int y) { return window[size_t(y) * size_t(width) + size_t(x)]; };
  ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
  ASSERT_EQ(width, 640);
  EXPECT_EQ(at(2, 2), 0xFF5555u) << "the cursor's cell, the first";
  EXPECT_EQ(at(33, 2), 0x0000AAu);

  ShowCornerBlocks(24, 79);
  ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
  EXPECT_EQ(at(639, 336), 0xFF5555u) << "the last cell, in the corner";
  EXPECT_EQ(at(608, 336), 0xFF5555u);
  EXPECT_EQ(at(607, 336), 0x0000AAu);
  EXPECT_EQ(at(639, 335), 0x0000AAu);
  EXPECT_EQ(at(2, 2), 0x0000AAu);

  auto click = [&](int x, int y) {
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.type = SDL_MOUSEBUTTONDOWN;
    artkit_test::PushEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    artkit_test::PushEvent(e);
    platform::PollKey();
  };
  const struct {
    int x, y;
    int column, row, half;
  } clicks[] = {
      {639, 399, 79, 24, 1}, {608, 336, 79, 24, 0},
      {607, 367, 78, 24, 0}, {0, 0, 60, 18, 1},  // the view starts 1920 x 1200 pixels in
      {100, 130, 63, 20, 1},
  };
  for (const auto& c : clicks) {
    click(c.x, c.y);
    EXPECT_EQ(platform::MouseColumn(), c.column) << c.x << "," << c.y;
    EXPECT_EQ(platform::MouseRow(), c.row) << c.x << "," << c.y;
    int x = 0;
    int y = 0;
    int buttons = 0;
    platform::MouseGetState(x, y, buttons);
    EXPECT_EQ(y, c.row * 8 + c.half * 4) << c.x << "," << c.y;
  }

  ShowCornerBlocks(0, 0);
  ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
  EXPECT_EQ(at(2, 2), 0xFF5555u) << "back to the first cell";
  Motion(639, 200, false);  // column 19, the last shown whole
  platform::PollKey();
  EXPECT_EQ(platform::MouseColumn(), 20);
  EXPECT_EQ(platform::MouseRow(), 3);
  ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
  EXPECT_EQ(at(2, 2), 0x0000AAu) << "panned a cell on";
  EXPECT_EQ(at(639, 2), 0x0000AAu);
  Motion(320, 200, false);  // in the middle: no pan
  platform::PollKey();
  EXPECT_EQ(platform::MouseColumn(), 11);
}

// Below the scale that fits, the picture is centred at the scale chosen.
TEST_F(TextWindow, AScaleBelowFitIsCentred) {
  platform::window::Resize(1280 * platform::window::Scale(), 800 * platform::window::Scale());
  platform::PollKey();
  ShowCornerBlocks(12, 40);
  KeyDown(SDLK_MINUS, KMOD_LCTRL);
  platform::PollKey();
  ASSERT_EQ(platform::window::Scale(), 1);
  std::vector<uint32_t> window;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(platform::window::ReadPixels(window, width, height));
  ASSERT_EQ(width, 1280);
  auto at = [&](int x, int y) { return window[size_t(y) * size_t(width) + size_t(x)]; };
  EXPECT_EQ(at(320, 200), 0xFF5555u);
  EXPECT_EQ(at(327, 200), 0xFF5555u);
  EXPECT_EQ(at(328, 200), 0x0000AAu);
  EXPECT_EQ(at(319, 200), 0u);
  EXPECT_EQ(at(959, 599), 0xFF5555u);
  EXPECT_EQ(at(960, 599), 0u);
  Motion(320 + 5 * 8 + 7, 200 + 3 * 16 + 15, false);
  platform::PollKey();
  EXPECT_EQ(platform::MouseColumn(), 5);
  EXPECT_EQ(platform::MouseRow(), 3);
}

TEST(SdlLibrary, AMissingLibraryIsSaidByName) {
  platform::SdlApi api;
  std::string error;
  EXPECT_FALSE(platform::OpenSdlLibrary("libSDL2-does-not-exist.so.0", api, error));
  EXPECT_NE(error.find("SDL2 is not installed"), std::string::npos) << error;
  EXPECT_EQ(api.SDL_CreateWindow, nullptr);
}

}  // namespace
