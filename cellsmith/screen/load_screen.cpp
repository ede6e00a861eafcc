#include "cellsmith/screen/load_screen.h"

#include <algorithm>
#include <cstring>

#include "cellsmith/edit/load_file.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/status_line.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

// The load screen on the text screen. One as wide as the text screen is
// shown whole, its hidden row too (on the power-on screen that is the
// hidden row of screen memory); one of another width shows its left part on
// the visible rows.
void CopyLoadScreen(const uint8_t* cells, int columns, int rows) {
  int screenColumns = platform::ScreenColumns();
  uint8_t* screen = platform::ScreenMemory();
  if (columns == screenColumns) {
    int shownRows = std::min(rows, platform::ScreenRows() + platform::kHiddenRows);
    std::memcpy(screen, cells, size_t(shownRows) * size_t(platform::ScreenRowBytes()));
    return;
  }
  int shown = std::min(columns, screenColumns);
  for (int row = 0; row < std::min(rows, int(platform::kScreenRows)); ++row) {
    uint8_t* to = screen + row * platform::ScreenRowBytes();
    std::memcpy(to, cells + size_t(row) * size_t(columns) * 2, size_t(shown) * 2);
    for (int c = shown; c < screenColumns; ++c) {
      to[c * 2] = ' ';
      to[c * 2 + 1] = 7;
    }
  }
}

// The user watches the art being drawn: that is the load's progress.
void WatchPlay(void*, PlayStep step, const uint8_t* cells, int columns, int rows) {
  switch (step) {
    case PlayStep::kStart:
      HidePointer();
      platform::ClearScreenMemory();
      break;
    case PlayStep::kDrawn:
      CopyLoadScreen(cells, columns, rows);
      platform::PresentIfDue();
      break;
    case PlayStep::kEnd:
      CopyLoadScreen(cells, columns, rows);
      ShowPointer();
      break;
  }
}

}  // namespace

int LoadFileOnScreen(Document& document, const EditSession& session, const std::string& folder,
                     const std::string& name, std::string& notice) {
  PlayWatcher watcher;
  watcher.watch = WatchPlay;
  watcher.screenColumns = platform::ScreenColumns();
  int error = LoadFile(document, session, folder, name, notice, kCanvasColumns, &watcher);
  // The ANSI reader plays the file over the whole screen.
  DrawStatusFrame(session.statusLine, StatusDigitsFor(document.canvas));
  if (error == 0) ShowDocumentLook(document);
  return error;
}

}  // namespace cellsmith
