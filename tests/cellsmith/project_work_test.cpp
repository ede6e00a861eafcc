#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/project_file.h"
#include "platform/files/dos_errors.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::RowText;
using platform::headless::Script;

Script SaveAsProject(const std::string& name) {
  Script script;
  script.Ext(ScanCode::AltS).Keys("P" + name + "\r\r");
  return script;
}

// Files may grow to no more than a byte while it lives (tests run as root,
// so a read-only file would stop nothing): every write of a step fails.
struct NoRoomToWrite {
  rlimit was{};
  NoRoomToWrite() {
    platform::IgnoreFileSizeSignal();
    getrlimit(RLIMIT_FSIZE, &was);
    rlimit tiny{1, was.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~NoRoomToWrite() { setrlimit(RLIMIT_FSIZE, &was); }
};

bool PromptAsksAboutUnsavedWork() {
  return RowText(7).find("unsaved changes") != std::string::npos;
}

// Every step is in the project's file: leaving or closing the art loses
// nothing, so neither asks.
TEST(ProjectWork, ExitAndCloseDoNotAskWhileEveryStepIsInTheFile) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  bool asked = true;
  Script script = SaveAsProject("piece");
  script.Keys("ab").Ext(ScanCode::AltX).Call([&] { asked = PromptAsksAboutUnsavedWork(); });
  script.Keys("n").Ext(ScanCode::AltW);
  testing::RunEditorWith(script);
  EXPECT_FALSE(asked);
  // Closed without a question: the one document left is a new one.
  EXPECT_TRUE(testing::Doc().fileName.empty());
  EXPECT_EQ(EditorWorkspace().documents.size(), 1u);
}

// A step that cannot be written is said at once and again with the next,
// the art counts as unsaved, and a save as a project writes the steps the
// file lacks.
TEST(ProjectWork, AFailedStepIsSaidAndASaveAsAProjectKeepsIt) {
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> fail;
    size_t kept;  // the steps the saved project's history holds
  };
  std::unique_ptr<NoRoomToWrite> full;
  const std::vector<Case> cases = {
      {"a full disk", [&](const std::string&) { full = std::make_unique<NoRoomToWrite>(); }, 3},
      {"the file removed", [](const std::string& file) { std::filesystem::remove(file); }, 3},
      {"the file made read-only",
       [](const std::string& file) {
         std::filesystem::permissions(file, std::filesystem::perms::owner_read);
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    testing::InDirectory in(dir.path());
    std::string said, saidAgain;
    bool asked = false;
    Script script = SaveAsProject("piece");
    script.Keys("a").Call([&] { c.fail(dir.File("piece.CSM")); }).Keys("b");
    script.Call([&] { said = testing::Session().statusMessage; }).Keys("c");
    script.Call([&] { saidAgain = testing::Session().statusMessage; });
    script.Call([&] { full.reset(); }).Ext(ScanCode::AltX);
    script.Call([&] { asked = PromptAsksAboutUnsavedWork(); }).Keys("n");
    testing::RunEditorWith(testing::Join({script, SaveAsProject("-kept")}));
    full.reset();
    // What the system said of the write follows the name.
    EXPECT_EQ(said.rfind("Steps not written to piece.CSM: ", 0), 0u) << said;
    EXPECT_TRUE(said.ends_with("; save as a project to keep them")) << said;
    EXPECT_EQ(saidAgain, said);
    EXPECT_TRUE(asked);
    Document reopened;
    ProjectHistory history;
    ASSERT_EQ(LoadProject(reopened, dir.File("piece-kept.CSM"), &history), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reopened.canvas.bytes.data()), 6),
              std::string("a\x07"
                          "b\x07"
                          "c\x07",
                          6));
    EXPECT_EQ(history.steps.size(), c.kept);
  }
}

}  // namespace
}  // namespace cellsmith
