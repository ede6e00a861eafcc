/*
 * Keeps a marked rectangle as nothing more than an anchor and the live cursor, and works it out
 * afresh whenever a command needs it. A command on a marked block returns at once unless marking
 * is on, then changes the canvas's cells or the session's clipboard, and turns marking off. Cells
 * are two bytes, character then attribute, both on the canvas and in the clipboard, whose rows
 * follow each other without gaps. Pasting reads such a block back at the cursor, cut to the
 * canvas. Carrying is a state of its own beside marking.
 */
#include "cellsmith/edit/block.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/view_moves.h"
#include "platform/text/clipboard.h"

namespace cellsmith {
namespace {

// Flipping mirrors the picture, so the half blocks turn with it.
constexpr uint8_t kLeftHalf = 221;
constexpr uint8_t kRightHalf = 222;
constexpr uint8_t kUpperHalf = 223;
constexpr uint8_t kLowerHalf = 220;

// Both corners belong to the rectangle, hence the + 1 in its sizes: columns 4 to 10 are 7 wide,
// and a single cell is 1 x 1.
struct Rectangle {
  int left;
  int top;
  int right;
  int bottom;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

Rectangle Marked(const EditSession& session) {
  const CursorPos& cursor = session.cursor;
  const CursorPos& anchor = session.anchor;
  return Rectangle{std::min(anchor.column, cursor.column), std::min(anchor.line, cursor.line),
                   std::max(anchor.column, cursor.column), std::max(anchor.line, cursor.line)};
}

void EndMarking(EditSession& session) { session.marking = false; }

// While a block is carried it is no longer marked: the marked block's
// commands wait for a new marking.
bool Marking(const EditSession& session) { return session.marking; }

// The block reaches the desktop too, as lines of text.
platform::ClipboardReach OfferToDesktop(const BlockClipboard& clipboard) {
  std::vector<std::string> lines;
  size_t rowBytes = size_t(clipboard.width) * 2;
  for (int row = 0; row < clipboard.height; ++row) {
    std::string line;
    const uint8_t* cells = clipboard.cells.data() + size_t(row) * rowBytes;
    // Only the character byte of each cell goes out, as it is; the attributes stay behind in the
    // clipboard.
    for (int column = 0; column < clipboard.width; ++column) line += char(cells[column * 2]);
    lines.push_back(line);
  }
  return platform::CopyToClipboard(lines);
}

// Where the copy went, as far as the backend knows: a terminal never says
// whether it kept an OSC 52 copy, so that one is only said to be offered.
std::string CopiedText(const BlockClipboard& clipboard, platform::ClipboardReach reach) {
  std::string size = std::to_string(clipboard.width) + " x " + std::to_string(clipboard.height);
  switch (reach) {
    case platform::ClipboardReach::kDesktop: return "Copied " + size + " to the desktop clipboard";
    case platform::ClipboardReach::kTerminal:
      return "Copied " + size + " inside the editor and offered to the terminal (OSC 52)";
    case platform::ClipboardReach::kNowhere: break;
  }
  return "Copied " + size + ", kept inside the editor";
}

// Needs a rectangle inside the canvas, since nothing is clipped here. The clipboard is packed to
// the rectangle's own width, so its row stride differs from the canvas's and rows are copied one
// at a time.
void Copy(const Canvas& canvas, EditSession& session, const Rectangle& r) {
  BlockClipboard& clipboard = session.clipboard;
  clipboard.width = r.Width();
  clipboard.height = r.Height();
  clipboard.cells.resize(size_t(r.Width()) * size_t(r.Height()) * 2);
  size_t rowBytes = size_t(r.Width()) * 2;
  for (int line = r.top; line <= r.bottom; ++line) {
    std::memcpy(clipboard.cells.data() + size_t(line - r.top) * rowBytes,
                CanvasCell(canvas, r.left, line), rowBytes);
  }
  session.statusMessage = CopiedText(clipboard, OfferToDesktop(clipboard));
}

// A light grey space, or on a layer above the bottom one a transparent
// cell.
void Erase(Document& document, const Rectangle& r) {
  Cell erased = ErasedCell(document);
  for (int line = r.top; line <= r.bottom; ++line) {
    for (int column = r.left; column <= r.right; ++column) {
      uint8_t* cell = CanvasCell(document.canvas, column, line);
      cell[0] = erased.character;
      cell[1] = erased.attribute;
    }
  }
}

// Writes the attribute byte alone, so the characters under the block stay as they are.
void Fill(Canvas& canvas, const EditSession& session, const Rectangle& r) {
  uint8_t attribute = CurrentAttribute(session);
  for (int line = r.top; line <= r.bottom; ++line) {
    for (int column = r.left; column <= r.right; ++column) {
      CanvasCell(canvas, column, line)[1] = attribute;
    }
  }
}

void SwapCells(uint8_t* a, uint8_t* b) { std::swap_ranges(a, a + 2, b); }

// Exchanges two characters in one pass. The else matters: with two separate ifs, a cell just
// turned from one into other would be turned straight back.
void Mirror(Canvas& canvas, const Rectangle& r, uint8_t one, uint8_t other) {
  for (int line = r.top; line <= r.bottom; ++line) {
    for (int column = r.left; column <= r.right; ++column) {
      uint8_t& character = CanvasCell(canvas, column, line)[0];
      if (character == one) {
        character = other;
      } else if (character == other) {
        character = one;
      }
    }
  }
}

// Cells are swapped in pairs from the edges inwards: for columns 3 to 7 that is 3 with 7 and 4
// with 6. Column 5 has no partner and stays, but its half block must still turn, which is why
// Mirror runs over the whole rectangle afterwards.
void FlipLeftRight(Canvas& canvas, const Rectangle& r) {
  for (int line = r.top; line <= r.bottom; ++line) {
    for (int left = r.left, right = r.right; left < right; ++left, --right) {
      SwapCells(CanvasCell(canvas, left, line), CanvasCell(canvas, right, line));
    }
  }
  Mirror(canvas, r, kLeftHalf, kRightHalf);
}

// Whole rows trade places from the outside in, attributes included; with an odd height the middle
// row stays and only its half blocks change.
void FlipTopBottom(Canvas& canvas, const Rectangle& r) {
  size_t rowBytes = size_t(r.Width()) * 2;
  for (int top = r.top, bottom = r.bottom; top < bottom; ++top, --bottom) {
    std::swap_ranges(CanvasCell(canvas, r.left, top), CanvasCell(canvas, r.left, top) + rowBytes,
                     CanvasCell(canvas, r.left, bottom));
  }
  Mirror(canvas, r, kUpperHalf, kLowerHalf);
}

}  // namespace

void ResetBlocks(EditSession& session) {
  session.marking = false;
  session.anchor = CursorPos{0, 0};
  session.clipboard = BlockClipboard{};
  session.carry = BlockCarry{};
}

void StartBlock(Document&, EditSession& session) {
  session.marking = true;
  session.anchor = session.cursor;
}

// True for either state, whereas the commands of a marked block test marking alone and so do
// nothing while a block is carried.
bool BlockMarking(const EditSession& session) {
  return session.marking || session.carry.what != Carrying::kNothing;
}

void CopyBlock(Document& document, EditSession& session) {
  if (!Marking(session)) return;
  Copy(document.canvas, session, Marked(session));
  EndMarking(session);
}

void CutBlock(Document& document, EditSession& session) {
  if (!Marking(session)) return;
  Rectangle r = Marked(session);
  // The copy has to come before the erase, or the clipboard would receive the blanked cells.
  Copy(document.canvas, session, r);
  Erase(document, r);
  EndMarking(session);
}

void EraseBlock(Document& document, EditSession& session) {
  if (!Marking(session)) return;
  Erase(document, Marked(session));
  EndMarking(session);
}

void FillBlock(Document& document, EditSession& session) {
  if (!Marking(session)) return;
  Fill(document.canvas, session, Marked(session));
  EndMarking(session);
}

void FlipBlockAcross(Document& document, EditSession& session) {
  if (!Marking(session)) return;
  FlipLeftRight(document.canvas, Marked(session));
  EndMarking(session);
}

void FlipBlockOver(Document& document, EditSession& session) {
  if (!Marking(session)) return;
  FlipTopBottom(document.canvas, Marked(session));
  EndMarking(session);
}

// The clipboard is left alone, so a block that was being carried can still be pasted afterwards.
void EndBlock(EditSession& session) {
  EndMarking(session);
  session.carry = BlockCarry{};
}

void BlankArea(Document& document, const BlockArea& area) {
  Erase(document, Rectangle{area.left, area.top, area.right, area.bottom});
}

void PasteClipboard(Document& document, EditSession& session, bool seeThrough) {
  PasteBlock(document, session, session.clipboard, seeThrough);
}

void PasteBlock(Document& document, const EditSession& session, const BlockClipboard& clipboard,
                bool seeThrough) {
  const CursorPos& cursor = session.cursor;
  Canvas& canvas = document.canvas;
  // The width is held at 0 or more because it becomes a size_t for memcpy, where a negative value
  // would turn into a huge count; a negative height merely skips the loop. With 80 columns, the
  // cursor at column 75 and a clipboard 10 wide, 5 columns are pasted.
  int width = std::max(std::min(clipboard.width, canvas.columns - cursor.column), 0);
  int height = std::min(clipboard.height, canvas.lines - cursor.line);
  for (int row = 0; row < height; ++row) {
    // Rows are found by the clipboard's full width, not the clipped one; otherwise every row after
    // the first would start in the wrong place when the paste is cut off at the right.
    const uint8_t* from = clipboard.cells.data() + size_t(row) * size_t(clipboard.width) * 2;
    uint8_t* to = CanvasCell(canvas, cursor.column, cursor.line + row);
    if (!seeThrough) {
      std::memcpy(to, from, size_t(width) * 2);
      continue;
    }
    for (int column = 0; column < width; ++column, from += 2, to += 2) {
      // The mask takes in the background bits and the blink bit. A space with attribute 0x07 is
      // skipped, while one with 0x17 or 0x87 is pasted.
      bool blank = (from[0] == 0 || from[0] == ' ') && (from[1] & 0xF0) == 0;
      if (blank) continue;
      to[0] = from[0];
      to[1] = from[1];
    }
  }
}

// The width is that of the longest line, so it needs a full pass over the lines before the cells
// can be sized. Shorter lines are copied to that same width, which brings along the unused cells
// to their right.
BlockClipboard ArtBlock(const Canvas& art) {
  BlockClipboard block;
  block.height = LastUsedLine(art) + 1;
  for (int line = 0; line < block.height; ++line) {
    block.width = std::max(block.width, LastUsedColumn(art, int16_t(line)) + 1);
  }
  size_t rowBytes = size_t(block.width) * 2;
  block.cells.resize(rowBytes * size_t(block.height));
  for (int line = 0; line < block.height; ++line) {
    std::memcpy(block.cells.data() + size_t(line) * rowBytes, CanvasLine(art, line), rowBytes);
  }
  return block;
}

BlockArea MarkedArea(const EditSession& session) {
  Rectangle r = Marked(session);
  return BlockArea{r.left, r.top, r.right, r.bottom};
}

// A carried block is the clipboard itself, so the first branch gives its size as well, including
// after a quarter turn has exchanged width and height.
std::string BlockSizeText(const EditSession& session) {
  if (!Marking(session)) {
    return std::to_string(session.clipboard.width) + "x" + std::to_string(session.clipboard.height);
  }
  Rectangle r = Marked(session);
  return std::to_string(r.Width()) + "x" + std::to_string(r.Height());
}

}  // namespace cellsmith
