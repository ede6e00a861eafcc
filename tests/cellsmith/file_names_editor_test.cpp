/*
 * Runs the whole editor on real files and follows a file's name through loading, display and
 * saving: the base name in the document, the eight characters on the status line, the alias in the
 * browser and the path written back. Each run replays its script from the start, so a script
 * extended after a load performs that load again. Files stay in the temporary directory between
 * runs, and the counts of its entries show whether a save went to the loaded file or made another.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::CharAt;
using platform::headless::RowText;
using platform::headless::Script;
using testing::ReadBytes;
using testing::TempDir;

std::string TheDrawWithX() { return std::string(369, '\0') + "\x0E\x11X\x18"; }

// One line of 80 cells, a character and an attribute each: 160 bytes.
std::string BinaryOfB() {
  std::string bin;
  for (int i = 0; i < 80; ++i) bin += "B\x1F";
  return bin;
}

// Alt+L, the pattern set to exactly this name, Enter on the one file listed.
Script& LoadByName(Script& script, const std::string& name) {
  // Three backspaces clear the old pattern, *.*, which is three characters long. The first Enter
  // accepts the new one, the second loads the file. The keys are added to the caller's script
  // itself.
  return script.Ext(ScanCode::AltL).Keys("M\b\b\b" + name + "\r\r");
}

// Columns 16 to 23 of the last row: a longer name is cut to eight characters, a shorter one padded
// with spaces.
std::string StatusFileField() { return RowText(24).substr(16, 8); }

class FileNamesInTheEditor : public ::testing::Test {
 protected:
  TempDir dir_;
  // The working directory is the temporary one, so relative names such as art/piece.ans resolve
  // inside it. It needs dir_ to be built first.
  testing::InDirectory in_{dir_.path()};
};

TEST_F(FileNamesInTheEditor, LoadedFilesAreSavedBackToThemselves) {
  const struct {
    const char* name;
    std::string content;
    const char* formatKey;  // in the save dialog
    const char* base;       // fileName after the load
    const char* status;     // the status line's eight characters
  } cases[] = {
      {"my_long_artwork_name.ans", "old", "A", "my_long_artwork_name", "my_long_"},
      {"demo.ans", "old", "A", "demo", "demo    "},
      {"Mixed.Case.Ans", "old", "A", "Mixed.Case", "Mixed.Ca"},
      {"README", "old", "A", "README", "README  "},
      {"scene.nfo", "old", "A", "scene", "scene   "},
      {"pic.Bin", BinaryOfB(), "B", "pic", "pic     "},
      {"logo.td", TheDrawWithX(), "t", "logo", "logo    "},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so that the count of 1 below speaks of this case's file alone.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove_all(entry.path());
    }
    testing::WriteBytes(dir_.File(c.name), c.content);
    Script script;
    LoadByName(script, c.name);
    testing::RunEditorWith(script);
    EXPECT_EQ(testing::Doc().fileName, c.base) << c.name;
    EXPECT_EQ(StatusFileField(), c.status) << c.name;

    // Typed over, then Alt+S with the proposed name and extension.
    script.Keys("Z").Ext(ScanCode::AltS).Keys(std::string(c.formatKey) + "\r\r");
    // The script still begins with the keys of the load, so this run loads the file afresh before
    // it types and saves.
    testing::RunEditorWith(script);
    // The spelling must survive: where case counts in file names, saving demo.ans as demo.ANS
    // would leave two files.
    EXPECT_EQ(testing::FileCount(dir_.path()), 1) << c.name << ": a second file appeared";
    std::string saved = ReadBytes(dir_.File(c.name));
    EXPECT_NE(saved, c.content) << c.name;
    // None of the contents above has a Z, so finding one proves that the save wrote this file.
    EXPECT_NE(saved.find('Z'), std::string::npos) << c.name;
    EXPECT_EQ(testing::Doc().fileName, c.base) << c.name;
  }
}

TEST_F(FileNamesInTheEditor, AFileFromAnotherFolderIsSavedThere) {
  std::filesystem::create_directory(dir_.File("art"));
  testing::WriteBytes(dir_.File("art/piece.ans"), "old");
  Script script;
  script.Ext(ScanCode::AltL).Keys("Part\r\r");  // "./" + "art", then the one file
  // The save keys name no folder; the file goes back to art because it was loaded from there.
  script.Keys("Z").Ext(ScanCode::AltS).Keys("A\r\r");
  testing::RunEditorWith(script);
  EXPECT_EQ(testing::FileCount(dir_.path()), 1);  // the folder alone
  // piece.ans was written over, with no second file beside it.
  EXPECT_EQ(testing::FileCount(dir_.File("art")), 1);
  EXPECT_NE(ReadBytes(dir_.File("art/piece.ans")).find('Z'), std::string::npos);
}

TEST_F(FileNamesInTheEditor, ABrowserOfLongNamesShowsAliasesAndTheWholeName) {
  testing::WriteBytes(dir_.File("general__ONELINER.ANS"), "one");
  testing::WriteBytes(dir_.File("general__WELCOME1.ANS"), "two");
  testing::WriteBytes(dir_.File("a.ans"), "short");
  // Entries start at column 6 of row 4 and lie 14 columns apart, so slot 1 starts at column 20.
  // Each takes 12: eight of name, a dot and three of extension.
  auto slot = [](int col) { return RowText(4).substr(size_t(6 + 14 * col), 12); };
  // The row of the directory and pattern, within the box: what follows "./*.*".
  auto wholeName = [] {
    std::string row = RowText(3).substr(6, 70);
    EXPECT_EQ(row.substr(0, 7), "./*.*  ");
    // Column 13 is 6 plus the seven characters checked above: the first letter of the whole name,
    // in bright green.
    EXPECT_EQ(AttrAt(3, 13), 10);
    row = row.substr(7);
    // On a row of spaces the search gives npos, and npos + 1 is 0, so the result is an empty
    // string.
    return row.substr(0, row.find_last_not_of(' ') + 1);
  };

  testing::RunEditorWith(Script{}.Ext(ScanCode::AltL));
  std::set<std::string> slots = {slot(0), slot(1), slot(2)};
  EXPECT_EQ(slots, (std::set<std::string>{"GENERA~1.ANS", "GENERA~2.ANS", "a       .ans"}));
  // Numbered in listing order.
  int first = slot(0) == "GENERA~1.ANS" ? 0 : slot(1) == "GENERA~1.ANS" ? 1 : 2;
  // The order of a directory listing is not fixed, so the columns are looked up. Column 2 follows
  // by elimination, given the three aliases expected above.
  int second = slot(0) == "GENERA~2.ANS" ? 0 : slot(1) == "GENERA~2.ANS" ? 1 : 2;
  EXPECT_LT(first, second);

  // Moving the highlight shows each entry's whole name, without a trace of a
  // longer one before it.
  std::string names[3];
  // One run for each column: the browser opens afresh and the highlight moves right col times.
  for (int col = 0; col < 3; ++col) {
    Script script;
    script.Ext(ScanCode::AltL);
    for (int i = 0; i < col; ++i) script.Ext(ScanCode::Right);
    testing::RunEditorWith(script);
    names[col] = wholeName();
  }
  // The three columns add up to 0 + 1 + 2 = 3. With the aliases in 0 and 2, the short name is in
  // 1.
  int shortOne = 3 - first - second;
  EXPECT_EQ(names[shortOne], "a.ans");
  EXPECT_EQ((std::set<std::string>{names[first], names[second]}),
            (std::set<std::string>{"general__ONELINER.ANS", "general__WELCOME1.ANS"}));

  // Enter on GENERA~2 loads the file whose name it showed.
  Script script;
  script.Ext(ScanCode::AltL);
  for (int i = 0; i < second; ++i) script.Ext(ScanCode::Right);
  testing::RunEditorWith(script.Keys("\r"));
  // The document keeps the name without its extension; both long names end in .ANS, so adding that
  // gives back the listed name.
  EXPECT_EQ(testing::Doc().fileName + ".ANS", names[second]);
  std::string expected = names[second] == "general__ONELINER.ANS" ? "one" : "two";
  // Both texts have three letters; the space in the fourth cell shows that nothing follows them.
  EXPECT_EQ(testing::CanvasLineText(0).substr(0, 4), expected + " ");
}

TEST_F(FileNamesInTheEditor, TheCommandLinesFileIsLoadedAtStart) {
  std::filesystem::create_directory(dir_.File("art"));
  // The escape sequence selects red, number 1 among the ANSI colours but 4 in a text attribute,
  // hence the 4 expected below.
  testing::WriteBytes(dir_.File("art/piece.ans"), "\x1b[31mR");
  testing::WriteBytes(dir_.File("pic.BIN"), BinaryOfB());
  const struct {
    const char* file;
    uint8_t character;
    uint8_t attribute;
    const char* base;
    const char* loadPath;
  } cases[] = {
      {"art/piece.ans", 'R', 4, "piece", "art/"},
      {"pic.BIN", 'B', 0x1F, "pic", "./"},
  };
  for (const auto& c : cases) {
    testing::RunEditorWith(Script{}, {}, c.file);
    EXPECT_EQ(testing::DocCell(0, 0)[0], c.character) << c.file;
    EXPECT_EQ(testing::DocCell(0, 0)[1], c.attribute) << c.file;
    EXPECT_EQ(CharAt(0, 0), c.character) << c.file;  // on the screen too
    EXPECT_EQ(testing::Doc().fileName, c.base) << c.file;
    // The field is padded to eight characters, so only the length of the base name is compared.
    EXPECT_EQ(StatusFileField().substr(0, std::string(c.base).size()), c.base);
    EXPECT_EQ(testing::Session().loadPath, c.loadPath) << c.file;
  }
  // Alt+L opens the file's folder; Alt+S writes the file itself again.
  testing::RunEditorWith(Script{}.Ext(ScanCode::AltL), {}, "art/piece.ans");
  EXPECT_NE(RowText(3).find("art/*.*"), std::string::npos);
  testing::RunEditorWith(Script{}.Keys("Z").Ext(ScanCode::AltS).Keys("A\r\r"), {}, "art/piece.ans");
  // The folder and pic.BIN: a save into the working directory instead of art would make three.
  EXPECT_EQ(testing::FileCount(dir_.path()), 2);
  EXPECT_NE(ReadBytes(dir_.File("art/piece.ans")).find('Z'), std::string::npos);
}

TEST_F(FileNamesInTheEditor, AMissingFileStartsABlankCanvasThatSavesUnderItsName) {
  testing::RunEditorWith(Script{}.Keys("Q").Ext(ScanCode::AltS).Keys("A\r\r"), {}, "new_piece.ans");
  // A missing file in an existing folder is no error; its name and its lower-case extension are
  // kept for the save.
  EXPECT_FALSE(testing::ScreenShows("Error:"));
  EXPECT_EQ(testing::Doc().fileName, "new_piece");
  EXPECT_EQ(testing::FileCount(dir_.path()), 1);
  EXPECT_NE(ReadBytes(dir_.File("new_piece.ans")).find('Q'), std::string::npos);
}

TEST_F(FileNamesInTheEditor, AFileThatCannotBeReadShowsTheErrorOverABlankCanvas) {
  std::filesystem::create_directory(dir_.File("folder.ans"));
  testing::WriteBytes(dir_.File("locked.ans"), "secret");
  // With no permission bits the file cannot be opened by an ordinary user. It can still be
  // deleted, which depends on the directory's permissions.
  chmod(dir_.File("locked.ans").c_str(), 0);
  struct Case {
    const char* file;
    const char* text;  // the error box's text; "" when any will do
  };
  // Unlike a missing file, a missing folder is an error.
  std::vector<Case> cases = {
      {"folder.ans", ""},
      {"nowhere/x.ans", "Path not found"},
  };
  // Permissions do not hold for root.
  if (geteuid() != 0) cases.push_back({"locked.ans", "Permission denied"});
  for (const Case& c : cases) {
    // No key follows, so the box is still on the screen when the run ends.
    testing::RunEditorWith(Script{}, {}, c.file);
    EXPECT_TRUE(testing::ScreenShows("Error:")) << c.file;
    EXPECT_TRUE(testing::ScreenShows(c.text)) << c.file;
    // A key closes the box: the canvas is blank and has no name.
    testing::RunEditorWith(Script{}.Keys(" "), {}, c.file);
    EXPECT_FALSE(testing::ScreenShows("Error:")) << c.file;
    // 0 and not a space: the key went to the box and was not typed on the canvas.
    EXPECT_EQ(testing::DocCell(0, 0)[0], 0) << c.file;
    EXPECT_EQ(testing::Doc().fileName, "") << c.file;
  }
}

}  // namespace
}  // namespace cellsmith
