#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::RowText;
using platform::headless::Script;
using platform::headless::Session;
using testing::RunDialog;
using testing::TempDir;

class LoadDialogTest : public ::testing::Test {
 protected:
  LoadDialogTest() {
    testing::ResetEditor();
    testing::Session().loadPath = dir_.path().string() + "/";
  }
  void MakeFiles(int count) {
    char name[16];
    for (int i = 0; i < count; ++i) {
      std::snprintf(name, sizeof name, "F%02d.ANS", i);
      testing::WriteBytes(dir_.File(name), std::string("F") + name[1] + name[2]);
    }
  }
  // Runs the dialog until the script ends while it waits for a key.
  void Browse(const Script& script) {
    session_.reset();  // its end uninstalls the backend: before the next one starts
    session_ = std::make_unique<Session>(script);
    ASSERT_FALSE(RunDialog([] { LoadDialog(testing::Doc(), testing::Session()); }));
  }
  bool Load(const Script& script) {
    Session session(script);
    return RunDialog([] { LoadDialog(testing::Doc(), testing::Session()); });
  }
  // The list slot shown in bright green, as (row, column) of the page.
  static std::pair<int, int> Highlight() {
    for (int row = 0; row < 18; ++row) {
      for (int col = 0; col < 5; ++col) {
        if (AttrAt(4 + row, 6 + 14 * col) == 10) return {row, col};
      }
    }
    return {-1, -1};
  }
  static std::string Slot(int row, int col) { return RowText(4 + row).substr(6 + 14 * col, 12); }

  TempDir dir_;
  std::unique_ptr<Session> session_;
};

Script Keys(std::initializer_list<ScanCode> codes) {
  Script script;
  for (ScanCode code : codes) script.Ext(code);
  return script;
}

TEST_F(LoadDialogTest, SecondPageOfSeventyEightFilesAndTheCursorFix) {
  MakeFiles(78);
  using enum ScanCode;
  Browse(Keys({Down, Down, Down, Down, Right, Right, Right, PgDn}));
  EXPECT_EQ(Highlight(), std::make_pair(0, 2));
  EXPECT_NE(Slot(0, 2), std::string(12, ' '));
  EXPECT_EQ(Slot(0, 3), std::string(12, ' '));
  EXPECT_EQ(Slot(1, 0), std::string(12, ' '));

  Browse(Keys({Right, PgDn}));
  EXPECT_EQ(Highlight(), std::make_pair(0, 1));
  Browse(Keys({Right, PgDn, Down}));  // Down stops at the last row with entries
  EXPECT_EQ(Highlight(), std::make_pair(0, 1));
  Browse(Keys({Right, PgDn, PgUp}));
  EXPECT_EQ(Highlight(), std::make_pair(0, 1));
  EXPECT_NE(Slot(14, 4), std::string(12, ' '));
}

// PgDn on the last page stays there: the page keeps its entries and the
// highlight one of them, and Enter loads it. 78 files are a full page of 75
// and a last page of 3; 150 are two full pages; 10 are one page.
TEST_F(LoadDialogTest, PgDnOnTheLastPageStaysOnIt) {
  using enum ScanCode;
  const struct {
    int files;
    int pgDns;
    std::pair<int, int> highlight;  // after Right, Right, Down, then the PgDns
    int lastColumnWithEntry;        // on the page's first row
  } cases[] = {{78, 2, {0, 2}, 2}, {78, 5, {0, 2}, 2}, {150, 3, {1, 2}, 4}, {10, 1, {1, 2}, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.files) + " files, PgDn x" + std::to_string(c.pgDns));
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directory(dir_.path());
    MakeFiles(c.files);
    Script moves = Keys({Right, Right, Down});
    for (int i = 0; i < c.pgDns; ++i) moves.Ext(PgDn);
    Browse(moves);
    EXPECT_EQ(Highlight(), c.highlight);
    EXPECT_NE(Slot(0, 0), std::string(12, ' '));
    EXPECT_NE(Slot(0, c.lastColumnWithEntry), std::string(12, ' '));
    if (c.lastColumnWithEntry < 4) {
      EXPECT_EQ(Slot(0, c.lastColumnWithEntry + 1), std::string(12, ' '));
    }
    std::string highlighted = Slot(c.highlight.first, c.highlight.second);

    testing::Doc().fileName = "";
    ASSERT_TRUE(Load(moves.Keys("\r")));
    // Every file holds "F" and its two digits; the slot shows the name.
    EXPECT_EQ(testing::Doc().fileName.substr(0, 3), highlighted.substr(0, 3));
    EXPECT_EQ(testing::CanvasLineText(0).substr(0, 3), highlighted.substr(0, 3));
  }
}

TEST_F(LoadDialogTest, MovesOnAShortLastPageStayOnEntries) {
  MakeFiles(73);
  using enum ScanCode;
  Browse(Keys({Right, Right, Right, Right, Up}));
  EXPECT_EQ(Highlight(), std::make_pair(13, 4));
  Browse(Keys({Right, Right, Up, Right}));
  EXPECT_EQ(Highlight(), std::make_pair(14, 2));
  Browse(Keys({Right, Right, Up, Down}));  // the page's last row: Down wraps
  EXPECT_EQ(Highlight(), std::make_pair(0, 2));
  Browse(Keys({Up, Left}));  // Left from column 0 of the last row
  EXPECT_EQ(Highlight(), std::make_pair(14, 2));
}

TEST_F(LoadDialogTest, MovesWrapWithinAFullPage) {
  MakeFiles(80);
  using enum ScanCode;
  Script down;
  for (int i = 0; i < 15; ++i) down.Ext(Down);
  std::string firstSlot;
  Browse(Script{});
  firstSlot = Slot(0, 0);
  Browse(down);
  EXPECT_EQ(Highlight(), std::make_pair(0, 0));
  EXPECT_EQ(Slot(0, 0), firstSlot);
  Browse(Keys({Left}));
  EXPECT_EQ(Highlight(), std::make_pair(0, 4));
}

TEST_F(LoadDialogTest, WithTheStatusLineHiddenAPageHasEighteenRows) {
  MakeFiles(90);
  testing::Session().viewport.lastRow = 24;
  using enum ScanCode;
  Browse(Keys({Up}));
  EXPECT_EQ(Highlight(), std::make_pair(17, 0));
}

TEST_F(LoadDialogTest, EnterLoadsTheHighlightedFileOnTheSecondPage) {
  MakeFiles(78);
  ASSERT_TRUE(Load(Script{}.Ext(ScanCode::PgDn).Ext(ScanCode::Right).Keys("\r")));
  // The canvas holds the content of the file whose base became the name.
  ASSERT_EQ(testing::Doc().fileName.size(), 3u);
  EXPECT_EQ(testing::CanvasLineText(0).substr(0, 4), testing::Doc().fileName + ' ');
}

TEST_F(LoadDialogTest, TheExtensionChoosesTheReader) {
  std::string td(369, '\0');
  td += "\x0E\x11X\x18";
  std::string bin(160, '\0');
  for (size_t i = 0; i < bin.size(); i += 2) bin.replace(i, 2, "B\x1F");
  const struct {
    const char* name;
    std::string content;
    char first;
    uint8_t attribute;
  } cases[] = {
      {"pic.td", td, 'X', 30},        {"PIC.TD", td, 'X', 30},          {"pic.Bin", bin, 'B', 0x1F},
      {"noext", "\x1b[31mR", 'R', 4}, {"pic.asc", "\x1b[31mR", 'R', 4},
  };
  for (const auto& c : cases) {
    testing::WriteBytes(dir_.File(c.name), c.content);
    testing::Session().loadFilespec = c.name;
    ASSERT_TRUE(Load(Script{}.Keys("\r"))) << c.name;
    EXPECT_EQ(testing::DocCell(0, 0)[0], c.first) << c.name;
    EXPECT_EQ(testing::DocCell(0, 0)[1], c.attribute) << c.name;
    // Cleaned after the load: no character 0 on the used lines.
    EXPECT_NE(testing::DocCell(79, 0)[0], 0) << c.name;
    std::filesystem::remove(dir_.File(c.name));
  }
}

TEST_F(LoadDialogTest, LongNamesAreShownAsAliasesAndOpenedWhole) {
  testing::WriteBytes(dir_.File("general__SSHKEYSEC.ansi"), "long");
  Browse(Script{});
  EXPECT_EQ(Slot(0, 0), "GENERA~1.ANS");
  ASSERT_TRUE(Load(Script{}.Keys("\r")));
  EXPECT_EQ(testing::Doc().fileName, "general__SSHKEYSEC");
  EXPECT_EQ(testing::CanvasLineText(0).substr(0, 5), "long ");
}

TEST_F(LoadDialogTest, EmptyListShowsNoFilesAndEnterLoadsNothing) {
  testing::SetCell(0, 0, 'K', 7);
  testing::Doc().fileName = "KEEP";
  Browse(Script{}.Ext(ScanCode::Down));
  EXPECT_NE(RowText(4).find("No files found"), std::string::npos);
  ASSERT_TRUE(Load(Script{}.Keys("\r\x1b")));
  EXPECT_EQ(testing::DocCell(0, 0)[0], 'K');
  EXPECT_EQ(testing::Doc().fileName, "KEEP");
}

TEST_F(LoadDialogTest, AFailedLoadKeepsTheCanvasAndTheName) {
  testing::SetCell(0, 0, 'K', 7);
  testing::Doc().fileName = "KEEP";
  // An ordinary file whose read fails.
  testing::Session().loadPath = "/proc/self/";
  testing::Session().loadFilespec = "mem";
  Browse(Script{}.Keys("\r"));
  EXPECT_TRUE(testing::ScreenShows("Device I/O error"));
  EXPECT_EQ(testing::DocCell(0, 0)[0], 'K');
  EXPECT_EQ(testing::Doc().fileName, "KEEP");
}

// The list holds regular files only, but a name may stand for something else
// by the time Enter is pressed: the open must neither wait for a FIFO's
// writer nor read a device without end.
TEST_F(LoadDialogTest, AListedFileReplacedByAFifoOrADeviceGivesAnErrorBox) {
  struct Case {
    const char* what;
    void (*replace)(const std::string& path);
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a link to an endless device",
       [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.File("ART.ANS");
    testing::WriteBytes(path, "art");
    testing::SetCell(0, 0, 'K', 7);
    testing::Doc().fileName = "KEEP";
    bool boxShown = false;
    Script script;
    script
        .Call([&] {
          std::filesystem::remove(path);
          c.replace(path);
        })
        .Keys("\r")
        .Call([&] { boxShown = testing::ScreenShows("Path/File access error"); })
        .Keys("x");
    // The dialog ends by itself once a key has closed the box.
    EXPECT_TRUE(Load(script));
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(testing::DocCell(0, 0)[0], 'K');
    EXPECT_EQ(testing::Doc().fileName, "KEEP");
    std::filesystem::remove(path);
  }
}

TEST_F(LoadDialogTest, PathAndPatternKeepTheirCase) {
  std::filesystem::create_directory(dir_.File("Sub"));
  testing::WriteBytes(dir_.File("Sub/one.td"), "x");
  testing::WriteBytes(dir_.File("Sub/two.ans"), "x");
  std::string start = testing::Session().loadPath;
  ASSERT_TRUE(Load(Script{}.Keys("pSub\rM\b\b\b*.td\r\x1b")));
  EXPECT_EQ(testing::Session().loadPath, start + "Sub/");
  EXPECT_EQ(testing::Session().loadFilespec, "*.td");

  Browse(Script{});
  EXPECT_EQ(Slot(0, 0), "one     .td ");
  EXPECT_EQ(Slot(0, 1), std::string(12, ' '));
  EXPECT_NE(RowText(3).find(start + "Sub/*.td"), std::string::npos);
}

TEST_F(LoadDialogTest, EmptiedPathIsTheRootAndEscKeepsThePath) {
  std::string start = testing::Session().loadPath;
  ASSERT_TRUE(Load(Script{}.Keys("P\x1b\x1b")));
  EXPECT_EQ(testing::Session().loadPath, start);
  ASSERT_TRUE(Load(Script{}.Keys("P" + std::string(start.size(), '\b') + "\r\x1b")));
  EXPECT_EQ(testing::Session().loadPath, "/");
}

}  // namespace
}  // namespace cellsmith
