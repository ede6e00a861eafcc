#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cellsmith/joint/joint_view.h"
#include "tests/cellsmith/joint/joint_fixture.h"

namespace cellsmith::joint::testing {
namespace {

TEST(MarkerLetter, IsTheNamesFirstVisibleCharacterInUpperCase) {
  struct Case {
    const char* name;
    char letter;
  };
  // The server turns what is not ASCII into "?", and a name may begin with
  // spaces; with nothing visible the art's character stays.
  const Case cases[] = {
      {"bob", 'B'},    {"Ann", 'A'}, {"  zoe", 'Z'}, {"7th", '7'},
      {"??mile", '?'}, {"   ", 0},   {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkerLetter(c.name), c.letter) << '"' << c.name << '"';
}

// Root in a bare tmux has no XDG_RUNTIME_DIR: the server must say what to
// give instead, and make nothing.
TEST(JointWithoutRuntimeFolder, TheServerSaysToGiveASocketAndTheJoinPath) {
  ScratchFolder folder;
  std::string log = folder / "server.log";
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  std::string saved = before != nullptr ? before : "";
  ::unsetenv("XDG_RUNTIME_DIR");
  int code = RunServerToEnd(folder / "art.ans", "", log);
  if (before != nullptr) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  EXPECT_EQ(code, 1);
  std::string said = ReadText(log);
  EXPECT_NE(said.find("cellsmith: XDG_RUNTIME_DIR is not set, so joints have no folder for their "
                      "sockets here: serve with --socket PATH"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("join with --join PATH"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(folder / "art.ans"));
}

}  // namespace
}  // namespace cellsmith::joint::testing
