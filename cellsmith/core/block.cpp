/*
 * Lets a rectangle of canvas cells be marked and then copied, cut, erased, recoloured or flipped.
 * StartBlock fixes one corner and the cursor serves as the other, so the block follows the cursor
 * until CarryOutBlockKey runs a command or cancels. The commands work on the canvas and the
 * clipboard, not on the screen; EndMarking then redraws the viewport, which shows their result and
 * wipes the highlight ShowBlock drew. The clipboard outlives the marking, so PasteClipboard can
 * put it down at a later cursor position.
 */
#include "cellsmith/core/block.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/editor_state.h"
#include "cellsmith/core/keys.h"
#include "cellsmith/core/pointer.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

constexpr uint8_t kSpace = ' ';
constexpr uint8_t kLightGrey = 7;
// Complementing both colour numbers always changes both, whatever the cell
// shows; bright and blink stay as they are.
constexpr uint8_t kInvertColours = 0x77;

// Flipping mirrors the picture, so the half blocks turn with it.
constexpr uint8_t kLeftHalf = 221;
constexpr uint8_t kRightHalf = 222;
constexpr uint8_t kUpperHalf = 223;
constexpr uint8_t kLowerHalf = 220;

struct Rectangle {
  int left;
  int top;
  int right;
  int bottom;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

struct Clipboard {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> cells;  // height rows of width cells
};

bool marking = false;
CursorPos anchor{0, 0};
Clipboard clipboard;

// The cursor may lie on either side of the anchor, and both corners belong to the block: anchor
// column 5 with cursor column 2 gives left 2, right 5 and a width of 4. The smallest block is
// therefore one cell.
Rectangle Marked() {
  const CursorPos& cursor = editor.cursor;
  return Rectangle{std::min(anchor.column, cursor.column), std::min(anchor.line, cursor.line),
                   std::max(anchor.column, cursor.column), std::max(anchor.line, cursor.line)};
}

void EndMarking() {
  marking = false;
  RedrawViewport(editor.viewport.topLine, editor.viewport.lastRow);
}

void Copy(const Rectangle& r) {
  clipboard.width = r.Width();
  clipboard.height = r.Height();
  clipboard.cells.resize(size_t(r.Width()) * size_t(r.Height()) * 2);
  size_t rowBytes = size_t(r.Width()) * 2;
  // The block's rows lie apart in the canvas but are packed without gaps in the clipboard, hence
  // one copy per row.
  for (int line = r.top; line <= r.bottom; ++line) {
    std::memcpy(clipboard.cells.data() + size_t(line - r.top) * rowBytes, CanvasCell(r.left, line),
                rowBytes);
  }
}

void Erase(const Rectangle& r) {
  for (int line = r.top; line <= r.bottom; ++line) {
    for (int column = r.left; column <= r.right; ++column) {
      uint8_t* cell = CanvasCell(column, line);
      cell[0] = kSpace;
      cell[1] = kLightGrey;
    }
  }
}

void Cut(const Rectangle& r) {
  Copy(r);
  Erase(r);
}

// Replaces the attribute byte alone, so the characters keep their shapes and take the current
// colours.
void Fill(const Rectangle& r) {
  uint8_t attribute = CurrentAttribute();
  for (int line = r.top; line <= r.bottom; ++line) {
    for (int column = r.left; column <= r.right; ++column) CanvasCell(column, line)[1] = attribute;
  }
}

void SwapCells(uint8_t* a, uint8_t* b) { std::swap_ranges(a, a + 2, b); }

void Mirror(const Rectangle& r, uint8_t one, uint8_t other) {
  for (int line = r.top; line <= r.bottom; ++line) {
    for (int column = r.left; column <= r.right; ++column) {
      uint8_t& character = CanvasCell(column, line)[0];
      // One pass with an else: two separate swaps would turn a changed character straight back.
      if (character == one) {
        character = other;
      } else if (character == other) {
        character = one;
      }
    }
  }
}

// Cells trade places from both edges inwards. With an odd width the middle column stays where it
// is, but Mirror still turns its half blocks.
void FlipLeftRight(const Rectangle& r) {
  for (int line = r.top; line <= r.bottom; ++line) {
    for (int left = r.left, right = r.right; left < right; ++left, --right) {
      SwapCells(CanvasCell(left, line), CanvasCell(right, line));
    }
  }
  Mirror(r, kLeftHalf, kRightHalf);
}

void FlipTopBottom(const Rectangle& r) {
  size_t rowBytes = size_t(r.Width()) * 2;
  for (int top = r.top, bottom = r.bottom; top < bottom; ++top, --bottom) {
    std::swap_ranges(CanvasCell(r.left, top), CanvasCell(r.left, top) + rowBytes,
                     CanvasCell(r.left, bottom));
  }
  Mirror(r, kUpperHalf, kLowerHalf);
}

struct BlockCommand {
  char letter;  // upper case; the lower case letter does the same
  void (*command)(const Rectangle&);
};

const BlockCommand kBlockCommands[] = {
    {'C', Copy}, {'M', Cut}, {'E', Erase}, {'F', Fill}, {'X', FlipLeftRight}, {'Y', FlipTopBottom},
};

}  // namespace

void ResetBlocks() {
  marking = false;
  clipboard = Clipboard{};
}

void StartBlock() {
  marking = true;
  anchor = editor.cursor;
}

bool BlockMarking() { return marking; }

// Cancelling leaves the clipboard as it was. Keys longer than one byte and letters without a
// command are ignored, and the marking goes on.
void CarryOutBlockKey(const Key& key) {
  if (key == kEscKey || key == platform::ExtendedKey(platform::ScanCode::AltB)) {
    EndMarking();
    return;
  }
  if (key.size() != 1) return;
  char letter = char(std::toupper(static_cast<unsigned char>(key[0])));
  for (const BlockCommand& row : kBlockCommands) {
    if (row.letter != letter) continue;
    // The command runs before EndMarking, whose redraw would otherwise show the cells as they
    // were.
    row.command(Marked());
    EndMarking();
    return;
  }
}

void PasteClipboard() {
  const CursorPos& cursor = editor.cursor;
  // What would pass the right or bottom edge is cut off: with 3 columns left and a clipboard 5
  // wide, each row copies 3 cells while the source still advances by 5. An empty clipboard has
  // height 0 and copies nothing.
  int width = std::min(clipboard.width, kCanvasColumns - cursor.column);
  int height = std::min(clipboard.height, kCanvasLines - cursor.line);
  for (int row = 0; row < height; ++row) {
    std::memcpy(CanvasCell(cursor.column, cursor.line + row),
                clipboard.cells.data() + size_t(row) * size_t(clipboard.width) * 2,
                size_t(std::max(width, 0)) * 2);
  }
  RedrawViewport(editor.viewport.topLine, editor.viewport.lastRow);
}

void ShowBlock() {
  if (!marking) return;
  const Viewport& view = editor.viewport;
  // Inverting works on what the screen already shows, so without this redraw a second call would
  // switch the highlight off again.
  RedrawViewport(view.topLine, view.lastRow);
  Rectangle r = Marked();
  int first = std::max(r.top, int(view.topLine));
  int last = std::min(r.bottom, view.topLine + view.lastRow);
  HidePointer();
  for (int line = first; line <= last; ++line) {
    uint8_t* row = platform::ScreenMemory() + (line - view.topLine) * platform::kRowBytes;
    // Only screen memory changes, never the canvas: attribute 0x07 shows as 0x70.
    for (int column = r.left; column <= r.right; ++column) row[column * 2 + 1] ^= kInvertColours;
  }
  ShowPointer();
}

std::string BlockSizeText() {
  Rectangle r = Marked();
  return std::to_string(r.Width()) + "x" + std::to_string(r.Height());
}

}  // namespace cellsmith
