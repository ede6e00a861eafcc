/*
 * Turns the damage gathered during a pass into screen output, from the bottom up: canvas rows,
 * status frame, block or shape, then the hook's overlays. Each stage may overwrite what the one
 * before it drew, so the order matters.
 */
#include "cellsmith/screen/paint_pass.h"

#include <algorithm>

#include "cellsmith/edit/pass_hooks.h"
#include "cellsmith/screen/refresh.h"
#include "cellsmith/screen/shown_lines.h"
#include "cellsmith/screen/status_line.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

int PaintLines(const Document& document, const EditSession& session, const Damage& damage) {
  const Viewport& view = session.viewport;
  if (damage.viewMoved) {
    RepaintViewport(document, session);
    return view.lastRow + 1;
  }
  if (!LinesMarked(damage)) return 0;
  int first = std::max(damage.firstLine, int(view.topLine));
  int last = std::min(damage.lastLine, view.topLine + view.lastRow);
  if (first > last) return 0;
  int lastLine = document.canvas.LastLine();
  const Canvas& shown = ShownLines(document, first, last);
  // Lines below the canvas's end (a deleted one) show blank.
  if (last > lastLine) {
    RedrawFromRow(shown, int16_t(first), int16_t(first - view.topLine),
                  int16_t(last - view.topLine), view.leftColumn);
    return last - first + 1;
  }
  int lastColumn = std::min(damage.lastColumn, document.canvas.LastColumn());
  for (int line = first; line <= last; ++line) {
    RedrawLineSpan(shown, int16_t(damage.firstColumn), int16_t(lastColumn), int16_t(line),
                   int16_t(line - view.topLine), view.leftColumn);
  }
  return last - first + 1;
}

// Without the status line its rows are the canvas's.
void PaintStatusFrame(const Document& document, const EditSession& session) {
  if (session.statusLine != 0) {
    DrawStatusFrame(session.statusLine, StatusDigitsFor(document.canvas));
  } else {
    RepaintViewport(document, session);
  }
}

}  // namespace

int PaintPass(const Document& document, EditSession& session, const Workspace* workspace) {
  Damage damage = session.damage;
  // Cleared before painting, from a copy, so a mark set from here on counts for the next pass.
  session.damage = Damage{};
  int painted = PaintLines(document, session, damage);
  if (damage.statusFrame) PaintStatusFrame(document, session);
  if (damage.refresh) {
    RefreshAfterCommand(document, session);
    if (workspace != nullptr) ShowDocumentNumber(*workspace);
  } else if (painted > 0 || damage.statusFrame) {
    // Repainted rows have lost the block or shape; the refresh above draws them itself, so this
    // branch serves only passes without one.
    DrawCanvasOverlays(document, session);
  }
  const PassHooks* hooks = CurrentPassHooks();
  if (hooks != nullptr && hooks->paintOverlays != nullptr) hooks->paintOverlays(document, session);
  return painted;
}

}  // namespace cellsmith
