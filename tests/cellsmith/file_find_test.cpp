/*
 * Checks a file search that keeps its place between calls: a pattern starts it, an empty string
 * asks for the next match, and an empty result ends it. AllMatches drives that loop over a
 * temporary directory of mixed names and gathers a set, so the order of the listing does not
 * matter. The mask rule is also checked by itself, on plain strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "cellsmith/formats/find_file.h"
#include "platform/files/dir_search.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using testing::TempDir;
using Names = std::set<std::string>;

Names AllMatches(const std::string& pattern) {
  Names names;
  for (std::string name = FindFile(pattern); !name.empty(); name = FindFile("")) {
    names.insert(name);
  }
  return names;
}

class FindFileTest : public ::testing::Test {
 protected:
  FindFileTest() {
    for (const char* name :
         {"DEMO.ANS", "demo2.ans", "README", "notes.txt", "x.td", ".hidden.ans"}) {
      testing::WriteBytes(dir_.File(name), "x");
    }
    // A directory that fits *.ans, like the dot file above: neither belongs in any expected set
    // below.
    std::filesystem::create_directory(dir_.File("folder.ans"));
  }
  std::string In(const std::string& mask) { return dir_.path().string() + "/" + mask; }
  TempDir dir_;
};

TEST_F(FindFileTest, StarDotStarListsEveryOrdinaryFileAsNamed) {
  EXPECT_EQ(AllMatches(In("*.*")), (Names{"DEMO.ANS", "demo2.ans", "README", "notes.txt", "x.td"}));
}

TEST_F(FindFileTest, WildcardsIgnoreLetterCase) {
  EXPECT_EQ(AllMatches(In("*.ans")), (Names{"DEMO.ANS", "demo2.ans"}));
  // Here the ? needs a character of its own: it takes the 2 of demo2, and DEMO is left out.
  EXPECT_EQ(AllMatches(In("DEMO?.*")), (Names{"demo2.ans"}));
  EXPECT_EQ(AllMatches(In("????.ANS")), (Names{"DEMO.ANS"}));
  EXPECT_EQ(AllMatches(In("readme.*")), (Names{"README"}));
  EXPECT_EQ(AllMatches(In("X.TD")), (Names{"x.td"}));
}

TEST_F(FindFileTest, NothingMatchesInAMissingDirectoryOrWithoutAMask) {
  EXPECT_EQ(AllMatches(In("missing/*.*")), Names{});
  EXPECT_EQ(AllMatches(In("")), Names{});
  EXPECT_EQ(FindFile(""), "");
}

TEST_F(FindFileTest, ANewPatternEndsTheOldSearch) {
  EXPECT_FALSE(FindFile(In("*.*")).empty());
  // The first search still had names to give; x.td is the new pattern's only match, so the next
  // call finds nothing.
  EXPECT_EQ(FindFile(In("x.*")), "x.td");
  EXPECT_EQ(FindFile(""), "");
}

TEST(FileMask, MatchesLikeADosSearch) {
  const struct {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {
      {"ART.ANS", "*.*", true},    {"ART", "*.*", true},        {"ART", "*", true},
      {"art.ans", "A*.AN?", true}, {"art.an", "A*.AN?", false}, {"a.b.ans", "*.ans", true},
      {"ART.ANS", "*.BIN", false}, {"ARTS", "ART", false},      {"ART", "ART.*", true},
      {"ART.X", "ART.*", true},    {"ARTX", "ART.*", false},    {"ART.ANS", "*ANS", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::MatchesFileMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
  }
}

}  // namespace
}  // namespace cellsmith
