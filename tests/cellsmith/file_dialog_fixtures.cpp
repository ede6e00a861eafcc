/*
 * Puts the editor's shared document and session into a known state for dialog tests, and runs
 * dialogs against scripted keys. A script that runs dry ends the dialog by exception, leaving its
 * screen to be inspected.
 */
#include "tests/cellsmith/file_dialog_fixtures.h"

#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith::testing {

void ResetEditor() {
  testing::Doc().canvas = BlankCanvas();
  testing::Session().cursor = CursorPos{0, 0};
  // 21 is the last canvas row of a 25-row screen whose bottom three rows hold the status line.
  testing::Session().viewport = Viewport{0, 0, 21};
  testing::Session().statusLine = -1;
  testing::Doc().iceColor = 0;
  testing::Doc().fileName.clear();
  testing::Doc().filePath.clear();
  testing::Session().loadPath = "./";
  testing::Session().loadFilespec = "*.*";
  ClearSauce(testing::Doc());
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

// The old directory is saved before the switch, so nested objects unwind correctly in reverse
// order.
InDirectory::InDirectory(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

InDirectory::~InDirectory() { std::filesystem::current_path(previous_); }

}  // namespace cellsmith::testing
