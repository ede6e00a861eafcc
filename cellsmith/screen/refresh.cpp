#include "cellsmith/screen/refresh.h"

#include <algorithm>
#include <string>

#include "cellsmith/edit/block.h"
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

// While marking: the viewport repainted with the block's cells in inverted
// colours (on the screen only).
void ShowBlock(const Document& document, const EditSession& session) {
  if (!BlockMarking(session)) return;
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
  RedrawViewport(shown, 0, view.lastRow, view.leftColumn);
}

}  // namespace

void DrawCanvasOverlays(const Document& document, const EditSession& session) {
  ShowBlock(document, session);
  ShowShapePreview(document, session);
}

void RefreshAfterCommand(const Document& document, const EditSession& session) {
  DrawCanvasOverlays(document, session);
  // While marking, the file field gives the block's size; while drawing, the
  // tool.
  std::string field = BlockMarking(session) ? BlockSizeText(session) : DrawStatusText(session);
  UpdateStatusLine(document.iceColor, session.statusLine, session.cursor.column,
                   session.cursor.line,
                   int16_t(session.foreground + session.bright + session.blink), session.background,
                   field.empty() ? document.fileName : field, session.characterSet,
                   StatusDigitsFor(document.canvas));
  PlaceTextCursor(session.viewport.cursorRow + 1,
                  ScreenColumnOf(session, session.cursor.column) + 1, 1);
}

void ShowDocumentNumber(const Workspace& workspace) {
  UpdateDocumentField(workspace.session.statusLine, int(workspace.current) + 1,
                      int(workspace.documents.size()));
}

}  // namespace cellsmith
