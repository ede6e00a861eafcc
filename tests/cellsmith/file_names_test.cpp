/*
 * Checks the handling of DOS-style file names: a path splits into folder, base and extension, a
 * list of names turns into fixed-width slots, and an extension is matched against a format. The
 * tests are mostly tables run through a loop, with the input printed when a row fails, so a new
 * case is usually one more row. No test here creates a file; the functions are given plain
 * strings.
 */
#include "cellsmith/formats/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellsmith/formats/file_format.h"

namespace cellsmith {
namespace {

TEST(FileNames, PathsAndNamesSplitAndJoinBack) {
  const struct {
    const char* path;
    const char* folder;
    const char* base;
    const char* extension;
  } cases[] = {
      {"demo.ans", "", "demo", "ans"},
      {"art/my_long_artwork_name.ANS", "art/", "my_long_artwork_name", "ANS"},
      {"/srv/art/Mixed.Case.Ans", "/srv/art/", "Mixed.Case", "Ans"},
      {"./README", "./", "README", ""},
      {"odd.", "", "odd.", ""},  // the dot stays: the name joins back whole
      {"dir.v2/noext", "dir.v2/", "noext", ""},
      {"folder/", "folder/", "", ""},
  };
  for (const auto& c : cases) {
    std::string name = NameOf(c.path);
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(BaseOf(name), c.base) << c.path;
    EXPECT_EQ(ExtensionOf(name), c.extension) << c.path;
    // Splitting must lose nothing. JoinName puts the dot back between base and extension but adds
    // none for an empty extension, which is why "odd." keeps its dot in the base.
    EXPECT_EQ(FolderOf(c.path) + JoinName(BaseOf(name), ExtensionOf(name)), c.path);
  }
}

// A slot is twelve characters: eight for the base, a dot and three for the extension, padded with
// blanks. An alias takes up to six usable characters in capitals plus a number, so "my long
// name.ans" loses its blanks and gives MYLONG~1.ANS. The number depends on the other names, so the
// whole list goes in at once.
TEST(FileNames, SlotsShowShortNamesAsTheyAreAndLongOnesAsAliases) {
  const struct {
    std::vector<std::string> names;  // in listing order
    std::vector<std::string> slots;
  } cases[] = {
      {{"demo.ans", "PIC.TD", "noext", "my file.txt"},
       {"demo    .ans", "PIC     .TD ", "noext   .   ", "my file .txt"}},
      {{"general__ONELINER.ANS", "general__WELCOME1.ANS"}, {"GENERA~1.ANS", "GENERA~2.ANS"}},
      // Listing order, not name order, gives the numbers.
      {{"general__WELCOME1.ANS", "x.ans", "general__ONELINER.ANS"},
       {"GENERA~1.ANS", "x       .ans", "GENERA~2.ANS"}},
      // Too long an extension, dots and blanks in the base, a final dot,
      // characters DOS had no place for.
      {{"ab.jpeg", "a.b.c", "my long name.ans", "odd.", "+plus=one.ans"},
       {"AB~1    .JPE", "AB~1    .C  ", "MYLONG~1.ANS", "ODD~1   .   ", "_PLUS_~1.ANS"}},
      // Each extension counts for itself, as with DOS.
      {{"longname1.ans", "longname2.bin", "longname3.ans"},
       {"LONGNA~1.ANS", "LONGNA~1.BIN", "LONGNA~2.ANS"}},
      // A real short name that looks like an alias is never repeated.
      {{"GENERA~1.ANS", "general_long.ans"}, {"GENERA~1.ANS", "GENERA~2.ANS"}},
      {{"genera~1.ans", "general_long.ans"}, {"genera~1.ans", "GENERA~2.ANS"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SlotTexts(c.names), c.slots) << c.names[0];
}

TEST(FileNames, TheTenthAliasGivesUpALetterForItsNumber) {
  std::vector<std::string> names;
  for (int i = 0; i < 11; ++i) names.push_back("sceneinfo_" + std::to_string(i) + ".ans");
  std::vector<std::string> slots = SlotTexts(names);
  // Numbers start at 1, so index 8 holds ~9. SCENEI~9 already fills the eight places; ~10 is one
  // character longer and leaves room for five letters.
  EXPECT_EQ(slots[0], "SCENEI~1.ANS");
  EXPECT_EQ(slots[8], "SCENEI~9.ANS");
  EXPECT_EQ(slots[9], "SCENE~10.ANS");
  EXPECT_EQ(slots[10], "SCENE~11.ANS");
}

TEST(FileNames, AnExtensionFitsTheFormatThatOwnsIt) {
  using enum FileFormat;
  const struct {
    const char* extension;
    FileFormat format;
    bool fits;
  } cases[] = {
      {"ans", Ansi, true},     {"ANS", Ansi, true},   {"nfo", Ansi, true},
      {"", Ansi, true},        {"ansi", Ansi, true},  {"asc", Ansi, false},
      {"bin", Ansi, false},    {"Td", Ansi, false},   {"Bin", Binary, true},
      {"ans", Binary, false},  {"", Binary, false},   {"asc", Ascii, true},
      {"txt", Ascii, false},   {"ans", Ascii, false}, {"td", TheDraw, true},
      {"tdx", TheDraw, false}, {"", TheDraw, false},  {"BIN", TheDraw, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtensionFitsFormat(c.extension, c.format), c.fits)
        << "\"" << c.extension << "\" as " << DefaultExtension(c.format);
  }
}

}  // namespace
}  // namespace cellsmith
