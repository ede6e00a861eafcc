#include "cellsmith/screen/refresh.h"

#include <algorithm>
#include <string>

#include "cellsmith/art/flatten.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/edit/block.h"
#include "cellsmith/edit/block_moves.h"
#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/view_moves.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/status_line.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

// Complementing both colour numbers always changes both, whatever the cell
// shows; bright and blink stay as they are.
constexpr uint8_t kInvertColours = 0x77;

// While a block is moved or stamped: the viewport repainted with the block
// carried at the cursor (on the screen only).
void ShowCarriedBlock(const Document& document, const EditSession& session) {
  const Viewport& view = session.viewport;
  const BlockClipboard& block = session.clipboard;
  RepaintViewport(document, session);
  int top = session.cursor.line - view.topLine;
  int left = session.cursor.column - view.leftColumn;
  int rows = std::min(block.height, view.lastRow + 1 - top);
  int columns = std::min(block.width, platform::ScreenColumns() - left);
  HidePointer();
  for (int row = 0; row < rows; ++row) {
    uint8_t* screen = platform::ScreenMemory() + (top + row) * platform::ScreenRowBytes();
    const uint8_t* cells = block.cells.data() + size_t(row) * size_t(block.width) * 2;
    std::copy(cells, cells + size_t(std::max(columns, 0)) * 2, screen + left * 2);
  }
  ShowPointer();
}

// While marking: the viewport repainted with the block's cells in inverted
// colours (on the screen only).
void ShowBlock(const Document& document, const EditSession& session) {
  if (!BlockMarking(session)) return;
  if (CarryingBlock(session)) {
    ShowCarriedBlock(document, session);
    return;
  }
  const Viewport& view = session.viewport;
  RepaintViewport(document, session);
  BlockArea r = MarkedArea(session);
  int first = std::max(r.top, int(view.topLine));
  int last = std::min(r.bottom, view.topLine + view.lastRow);
  int left = std::max(0, r.left - view.leftColumn);
  int right = std::min(r.right - view.leftColumn, platform::ScreenColumns() - 1);
  HidePointer();
  for (int line = first; line <= last; ++line) {
    uint8_t* row = platform::ScreenMemory() + (line - view.topLine) * platform::ScreenRowBytes();
    for (int column = left; column <= right; ++column) row[column * 2 + 1] ^= kInvertColours;
  }
  ShowPointer();
}

// While a shape has its first point: the viewport repainted with the shape
// to the cursor drawn in.
void ShowShapePreview(const Document& document, const EditSession& session) {
  Canvas shown;
  if (!ShapePreview(document, session, shown)) return;
  const Viewport& view = session.viewport;
  // The shape is drawn on the layer in hand, under the layers above it.
  if (HasLayers(document)) {
    Canvas layer = shown;
    for (int row = 0; row < shown.lines; ++row) {
      FlattenLine(document, view.topLine + row, CanvasLine(layer, row), CanvasLine(shown, row));
    }
  }
  RedrawViewport(shown, 0, view.lastRow, view.leftColumn);
}

}  // namespace

void DrawCanvasOverlays(const Document& document, const EditSession& session) {
  ShowBlock(document, session);
  ShowShapePreview(document, session);
}

void RefreshAfterCommand(const Document& document, const EditSession& session) {
  DrawCanvasOverlays(document, session);
  // While marking, the tool field gives the block's size; while drawing, the
  // tool. The file field always names the file.
  std::string tool = BlockMarking(session) ? BlockSizeText(session) : DrawStatusText(session);
  // With half-block pixels Y is the cursor's pixel row, so a shape's first
  // point can be told from the status line.
  bool pixels = session.draw.halfBlocks != 0;
  int16_t y = pixels ? int16_t(CursorPoint(session).y) : session.cursor.line;
  UpdateStatusLine(document.iceColor, session.statusLine, session.cursor.column, y,
                   int16_t(session.foreground + session.bright + session.blink), session.background,
                   document.fileName, session.characterSet,
                   StatusDigitsFor(document.canvas, pixels));
  UpdateToolField(session.statusLine, tool);
  // Undo may have made the document flat again: the fields then go.
  UpdateLayerFields(session.statusLine, document.stack.layerInHand + 1, LayerCount(document),
                    document.stack.frameInHand + 1, FrameCount(document));
  if (!session.statusMessage.empty()) ShowStatusMessage(session.statusMessage);
  PlaceTextCursor(session.viewport.cursorRow + 1,
                  ScreenColumnOf(session, session.cursor.column) + 1, 1);
}

void ShowDocumentNumber(const Workspace& workspace) {
  UpdateDocumentField(workspace.session.statusLine, int(workspace.current) + 1,
                      int(workspace.documents.size()));
}

}  // namespace cellsmith
