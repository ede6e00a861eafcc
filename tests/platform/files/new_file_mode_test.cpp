// The mode a file is written with: a new file gets what the user's umask
// leaves of 0666, as any program's new file does; a replaced file keeps its
// own mode whatever the umask.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/safe_write.h"
#include "tests/platform/files/scratch_folder.h"

namespace platform {
namespace {

class NewFileMode : public testing::ScratchFolderTest {
 protected:
  mode_t ModeOf(const char* name) {
    struct stat st {};
    EXPECT_EQ(stat(Path(name).c_str(), &st), 0);
    return st.st_mode & 07777;
  }
};

// Sets the umask for one scope and gives the old one back.
struct Umask {
  explicit Umask(mode_t mask) : old(umask(mask)) {}
  ~Umask() { umask(old); }
  mode_t old;
};

TEST_F(NewFileMode, ANewFileTakesTheUmaskAndAnOldOneKeepsItsMode) {
  struct Case {
    mode_t mask;
    mode_t expected;
  };
  for (Case c : {Case{022, 0644}, Case{027, 0640}, Case{077, 0600}, Case{0, 0666}}) {
    Umask scope(c.mask);
    std::string name = "new" + std::to_string(c.mask);
    ASSERT_EQ(ReplaceFile(Path(name.c_str()), "art"), 0);
    EXPECT_EQ(ModeOf(name.c_str()), c.expected) << "umask " << std::oct << c.mask;
  }

  Write("old", "before");
  ASSERT_EQ(chmod(Path("old").c_str(), 0604), 0);
  Umask scope(077);
  ASSERT_EQ(ReplaceFile(Path("old"), "after"), 0);
  EXPECT_EQ(ModeOf("old"), mode_t(0604));
  EXPECT_EQ(Read("old"), "after");
}

}  // namespace
}  // namespace platform
