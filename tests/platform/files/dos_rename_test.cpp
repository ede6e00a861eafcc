/*
 * Puts two rename functions through the same cases, so both must keep one contract: 0 after a move
 * to a free name, EEXIST for a taken name and ENOENT for a missing source. A refused rename has to
 * leave the source and the target as they were.
 */
#include "platform/files/dos_rename.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/files/scratch_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DosRename : public testing::ScratchFolderTest {};

using RenameFunction = int (*)(const std::string&, const std::string&);
constexpr RenameFunction kRenames[] = {RenameNoReplace, RenameByLink};

TEST_F(DosRename, MovesTheFileToAFreeName) {
  for (RenameFunction renameFile : kRenames) {
    Write("a", "one");
    EXPECT_EQ(renameFile(Path("a"), Path("b")), 0);
    EXPECT_FALSE(fs::exists(Path("a")));
    EXPECT_EQ(Read("b"), "one");
    // Frees the name again for the next function.
    fs::remove(Path("b"));
  }
}

TEST_F(DosRename, NeverReplacesAnExistingName) {
  fs::create_directory(Path("d"));
  for (RenameFunction renameFile : kRenames) {
    Write("a", "new");
    Write("b", "old");
    EXPECT_EQ(renameFile(Path("a"), Path("b")), EEXIST);
    EXPECT_EQ(Read("a"), "new");
    EXPECT_EQ(Read("b"), "old");
    // A plain rename() of a file onto a directory reports EISDIR; here a directory counts as one
    // more taken name.
    EXPECT_EQ(renameFile(Path("a"), Path("d")), EEXIST);
    EXPECT_EQ(Read("a"), "new");
  }
}

TEST_F(DosRename, ReportsAMissingSource) {
  for (RenameFunction renameFile : kRenames) {
    EXPECT_EQ(renameFile(Path("none"), Path("b")), ENOENT);
    EXPECT_FALSE(fs::exists(Path("b")));
  }
}

}  // namespace
}  // namespace platform
