// A 16-colour terminal shows art's own palette through its palette
// entries, and the CGA colours again when art without one comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/term_render.h"
#include "platform/text/backend.h"

namespace platform::term {
namespace {

Frame FrameWith(const std::vector<uint8_t>& cells, const uint8_t* palette, uint32_t version) {
  Frame frame{};
  frame.cells = cells.data();
  frame.columns = kScreenColumns;
  frame.rows = kScreenRows;
  frame.blinkMode = true;
  frame.palette = palette;
  frame.lookVersion = version;
  return frame;
}

TEST(LookPalette, ASixteenColourTerminalTakesTheArtsPaletteIntoItsEntries) {
  std::vector<uint8_t> cells(kScreenBytes, 0);
  // 6-bit components: colour 1 (blue) becomes 63/0/0 (red), colour 4 (red)
  // 0/63/0 (green); the rest black.
  uint8_t palette[48] = {};
  palette[1 * 3 + 0] = 63;
  palette[4 * 3 + 1] = 63;
  RenderState state;
  state.depth = ColourDepth::k16;
  std::string first;
  RenderFrame(FrameWith(cells, nullptr, 0), true, state, first);
  EXPECT_EQ(first.find("\x1b]4;"), std::string::npos) << "the CGA colours are there already";

  std::string own;
  RenderFrame(FrameWith(cells, palette, 1), true, state, own);
  // ANSI colour 1 is red, that is palette colour 4; ANSI 4 is blue, colour 1.
  EXPECT_NE(own.find("\x1b]4;0;rgb:00/00/00;1;rgb:00/ff/00;"), std::string::npos) << own;
  EXPECT_NE(own.find(";4;rgb:ff/00/00;"), std::string::npos) << own;

  std::string again;
  RenderFrame(FrameWith(cells, palette, 1), true, state, again);
  EXPECT_EQ(again.find("\x1b]4;"), std::string::npos) << "an unchanged look is not sent again";

  // A whole repaint (back from the shell, where the terminal took the CGA
  // colours again) sends the art's palette anew.
  state.valid = false;
  std::string repaint;
  RenderFrame(FrameWith(cells, palette, 1), true, state, repaint);
  EXPECT_NE(repaint.find(";4;rgb:ff/00/00;"), std::string::npos) << repaint;

  std::string back;
  RenderFrame(FrameWith(cells, nullptr, 2), true, state, back);
  EXPECT_NE(back.find(";1;rgb:aa/00/00;"), std::string::npos) << "CGA red again";

  // A 24-bit terminal draws the colours themselves and keeps its palette.
  RenderState deep;
  std::string none;
  RenderFrame(FrameWith(cells, palette, 3), true, deep, none);
  EXPECT_EQ(none.find("\x1b]4;"), std::string::npos);
}

}  // namespace
}  // namespace platform::term
