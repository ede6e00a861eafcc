#include "tests/cellsmith/file_dialog_fixtures.h"

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/editor_state.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "platform/text/headless_backend.h"

namespace cellsmith::testing {

void ResetEditor() {
  ClearLines(0, 399);
  editor.cursor = CursorPos{0, 0};
  editor.viewport = Viewport{0, 0, 21};
  editor.statusLine = -1;
  editor.iceColor = 0;
  editor.fileName.clear();
  editor.filePath.clear();
  editor.loadPath = "./";
  editor.loadFilespec = "*.*";
  ClearSauce();
}

bool RunDialog(const std::function<void()>& dialog) {
  try {
    dialog();
  } catch (const platform::headless::ScriptExhausted&) {
    return false;
  }
  return true;
}

bool ScreenShows(const std::string& text) {
  return platform::headless::ScreenText().find(text) != std::string::npos;
}

InDirectory::InDirectory(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

InDirectory::~InDirectory() { std::filesystem::current_path(previous_); }

}  // namespace cellsmith::testing
