#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace cellsmith::testing {

// The editor as start-up leaves it: blank canvas, status line shown, the
// load dialog on "./" and "*.*", no file name.
void ResetEditor();

// Runs a dialog under the current session; false when the script ran out
// while it still waited for a key (the screen then shows it as it waits).
bool RunDialog(const std::function<void()>& dialog);

// Whether any visible row holds the text.
bool ScreenShows(const std::string& text);

// Works in another directory for the lifetime of the object.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& dir);
  ~InDirectory();
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace cellsmith::testing
