/*
 * Follows a user's key file from its text to the keys working in the editor. Parsing yields a map
 * that holds the rows for the keys and a list of problems; a bad line adds a problem and the lines
 * around it still count. Lookups then try the file's bindings ahead of the defaults, mode by mode.
 * The last tests run the editor on a headless screen with scripted keys and afterwards look at the
 * canvas and session it leaves.
 */
#include "cellsmith/app/key_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cellsmith/app/main_loop.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using testing::Script;

// The bad line is the fourth, as comments and blank lines are counted too. It names Alt+Q again,
// and must not undo the good binding two lines above.
constexpr char kKeyFile[] =
    "# my keys\n"
    "Alt+Q undo\n"
    "\n"
    "Alt+Q frobnicate\n"
    "   # an indented comment\n"
    "F11 brush\n";

// The editor runs with keys until the script ends (no Exit prompt needed).
void RunWithKeys(Script script, const KeyMap& keys) {
  // The session supplies the screen and keys, so it has to exist before the editor starts. Running
  // out of script arrives as an exception, which is caught here so the test can go on to inspect
  // the result.
  platform::headless::Session session(std::move(script), {});
  try {
    RunEditor("", keys);
  } catch (const platform::headless::ScriptExhausted&) {
  }
}

TEST(KeyFile, EachBadLineIsNamedAndTheRestCounts) {
  KeyMap keys = KeyMapFromText(
      "Alt+Q undo\n"
      "Enter undo\n"
      "Hyper+Q undo\n"
      "Alt+G frobnicate\n"
      "Alt+G\n"
      "Alt+G undo redo\n"
      "Up brush\n"
      "x brush\n"
      "# Tab undo\n"
      "F11 brush\n",
      "/home/a/.config/cellsmith/keys");
  const char* const problems[] = {
      "/home/a/.config/cellsmith/keys:2: Enter is fixed and cannot be bound to a command",
      "/home/a/.config/cellsmith/keys:3: no key is called \"Hyper+Q\"",
      "/home/a/.config/cellsmith/keys:4: no command is called \"frobnicate\" (cellsmith --keys "
      "lists them)",
      "/home/a/.config/cellsmith/keys:5: a binding is KEY COMMAND",
      "/home/a/.config/cellsmith/keys:6: a binding is KEY COMMAND",
      "/home/a/.config/cellsmith/keys:7: Up is fixed and cannot be bound to a command",
      "/home/a/.config/cellsmith/keys:8: x is fixed and cannot be bound to a command",
  };
  // The loop below indexes both lists by the same count, so a difference has to stop the test
  // here.
  ASSERT_EQ(keys.problems.size(), std::size(problems));
  for (size_t i = 0; i < std::size(problems); ++i) EXPECT_EQ(keys.problems[i], problems[i]);
  const KeyRow* undo = FindKeyRow(keys, KeyMode::kCanvas, platform::ExtendedKey(ScanCode::AltQ));
  ASSERT_NE(undo, nullptr);
  EXPECT_STREQ(undo->name, "undo");
  // A joined editor's undo is its own, by the same name.
  const KeyRow* own = FindKeyRow(keys, KeyMode::kJoint, platform::ExtendedKey(ScanCode::AltQ));
  ASSERT_NE(own, nullptr);
  EXPECT_STREQ(own->name, "undo");
  // One name in the file binds a command in each mode that has it, and the commands behind the
  // name may differ.
  EXPECT_NE(own->command, undo->command);
  // The defaults stay.
  EXPECT_NE(FindKeyRow(keys, KeyMode::kCanvas, platform::ExtendedKey(ScanCode::AltZ)), nullptr);
  const KeyRow* brush = FindKeyRow(keys, KeyMode::kCanvas, platform::ExtendedKey(ScanCode::F11));
  ASSERT_NE(brush, nullptr);
  EXPECT_STREQ(brush->name, "brush");
}

TEST(KeyFile, ALaterLineWinsForTheSameKey) {
  KeyMap keys = KeyMapFromText("F12 undo\nF12 redo\n", "keys");
  // Binding a key twice is no problem to report; the later line simply replaces the earlier one.
  EXPECT_TRUE(keys.problems.empty());
  const KeyRow* row = FindKeyRow(keys, KeyMode::kCanvas, platform::ExtendedKey(ScanCode::F12));
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->name, "redo");
}

// The file's key is tried before any default row, also those of modes
// looked up earlier (a joined editor's, the documents').
TEST(KeyFile, ABoundKeyWinsOverTheDefaultsOfEveryMode) {
  KeyMap keys = KeyMapFromText("Alt+N brush\n", "keys");
  const std::vector<KeyMode> modes = {KeyMode::kJoint, KeyMode::kDocuments, KeyMode::kMove,
                                      KeyMode::kCanvas};
  std::vector<const KeyRow*> rows = RowsOfKey(keys, modes, platform::ExtendedKey(ScanCode::AltN));
  // The file's brush comes first, then the defaults for Alt+N in the order the modes were asked
  // for. Move and canvas have none, so four modes give 1 + 2 rows.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_STREQ(rows[0]->name, "brush");
  EXPECT_EQ(rows[1]->mode, KeyMode::kJoint);
  EXPECT_EQ(rows[2]->mode, KeyMode::kDocuments);
  rows = RowsOfKey(DefaultKeyMap(), modes, platform::ExtendedKey(ScanCode::AltN));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->mode, KeyMode::kJoint);
}

TEST(KeyFile, ItIsFoundUnderXdgConfigHomeElseHome) {
  {
    testing::VariableFor config("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(KeyFilePath(), "/cfg/cellsmith/keys");
  }
  testing::VariableFor config("XDG_CONFIG_HOME", nullptr);
  testing::VariableFor home("HOME", "/home/a");
  EXPECT_EQ(KeyFilePath(), "/home/a/.config/cellsmith/keys");
}

TEST(KeyFile, AMissingFileIsTheDefaultKeys) {
  testing::TempDir dir;
  KeyMap keys = LoadKeyMap(dir.File("none"));
  EXPECT_TRUE(keys.problems.empty());
  // As many rows as the defaults and no problems: having no key file is normal.
  EXPECT_EQ(keys.rows.size(), DefaultKeyRows().size());
}

// Alt+Q undoes, F11 takes the brush, and the bad line is on the status line
// at start and on standard error at the end.
TEST(KeyFile, RebindingWorksInTheEditorAndTheBadLineIsReported) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "cellsmith");
  testing::WriteBytes(dir.path() / "cellsmith" / "keys", kKeyFile);
  // The variable must be set before KeyFilePath is asked, and the file written before it is
  // loaded.
  testing::VariableFor config("XDG_CONFIG_HOME", dir.path().c_str());
  KeyMap keys = LoadKeyMap(KeyFilePath());
  std::string path = dir.File("cellsmith/keys");
  ASSERT_EQ(keys.problems.size(), 1u);
  EXPECT_EQ(keys.problems[0], path +
                                  ":4: no command is called \"frobnicate\" (cellsmith --keys "
                                  "lists them)");
  std::string atStart, afterKey;
  Script script;
  // Row 24 is the status line. It is read once before any key and once after typing, by which time
  // the message must be gone.
  script.Call([&] { atStart = platform::headless::RowText(24); });
  script.Keys("ab").Call([&] { afterKey = platform::headless::RowText(24); });
  script.Ext(ScanCode::AltQ);
  script.Ext(ScanCode::Down).Ext(ScanCode::F11).Keys(" ");
  RunWithKeys(script, keys);
  // The extra 4 characters are the leading space and ":4:". Only the start is compared, since the
  // line may not have room for the whole message.
  EXPECT_EQ(atStart.substr(0, path.size() + 4), " " + path + ":4:") << atStart;
  EXPECT_EQ(afterKey.find(path), std::string::npos) << afterKey;
  EXPECT_EQ(testing::CanvasGlyphs(0), "a");
  EXPECT_EQ(testing::Session().draw.tool, DrawTool::kBrush);
  EXPECT_EQ(testing::DocCell(1, 1)[0], 219);

  std::FILE* err = std::tmpfile();
  ASSERT_NE(err, nullptr);
  WriteKeyFileProblems(err, keys);
  // The same file is written and then read, so it has to be wound back in between.
  std::rewind(err);
  char line[512] = {};
  ASSERT_NE(std::fgets(line, sizeof line, err), nullptr);
  std::fclose(err);
  EXPECT_EQ(std::string(line), "cellsmith: " + keys.problems[0] + "\n");
}

// Without the key file's binding Alt+Q is the Layers dialog's key, not undo.
TEST(KeyFile, WithoutTheFileAltQIsNoUndo) {
  Script script;
  // Escape closes the dialog Alt+Q opened, so the script ends back on the canvas.
  script.Keys("ab").Ext(ScanCode::AltQ).Key("\x1b");
  RunWithKeys(script, DefaultKeyMap());
  EXPECT_EQ(testing::CanvasGlyphs(0), "ab");
  // The cursor still stands after the two letters, so neither Alt+Q nor Escape typed anything.
  EXPECT_EQ(testing::Session().cursor.column, 2);
}

}  // namespace
}  // namespace cellsmith
