/*
 * Checks two error mappings against fixed values: a file step with its errno gives a DOS runtime
 * error number, and a proposed file name gives 0 when it is accepted or 3 when it is refused.
 */
#include "memberform/file_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "memberform/application_file.h"

namespace memberform {
namespace {

// The step counts as well as the errno: EIO is 160 for a write or close but 162 for a rename.
TEST(RuntimeErrorNumber, MapsThePlatformsErrorsToTheDosNumbers) {
  struct Case {
    FileStep step;
    int errnoValue;
    int number;
  };
  const Case cases[] = {
      {FileStep::kRename, EEXIST, 5},  {FileStep::kCreate, EACCES, 5},
      {FileStep::kCreate, EISDIR, 5},  {FileStep::kCreate, ENOENT, 2},
      {FileStep::kCreate, ENOTDIR, 3}, {FileStep::kCreate, EMFILE, 4},
      {FileStep::kWrite, ENOSPC, 101}, {FileStep::kWrite, EFBIG, 101},
      {FileStep::kWrite, EDQUOT, 101}, {FileStep::kClose, ENOSPC, 101},
      {FileStep::kCreate, EROFS, 150}, {FileStep::kWrite, EROFS, 150},
      {FileStep::kWrite, EIO, 160},    {FileStep::kClose, EIO, 160},
      {FileStep::kRename, EIO, 162},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RuntimeErrorNumber(c.step, c.errnoValue), c.number)
        << "step " << int(c.step) << " errno " << c.errnoValue;
  }
}

TEST(FinalNameError, AcceptsOnlyPlainNamesOfTheCurrentDirectory) {
  for (const char* name : {"ZUMABAPP.TXT", "ZUMAPP.TXT", "ZUMa1APP.TXT", "ZUM!~APP.TXT",
                           "ZUM_-APP.TXT", "ZUM{}APP.TXT"}) {
    EXPECT_EQ(FinalNameError(name), 0) << name;
  }
  // The explicit length 12 keeps the zero byte inside the name; a plain literal would end at
  // "ZUMA".
  EXPECT_EQ(FinalNameError(std::string("ZUMA\0APP.TXT", 12)), 3);
  EXPECT_EQ(FinalNameError("ZUM/.APP.TXT"), 3);
  EXPECT_EQ(FinalNameError("ZUM\"xAPP.TXT"), 3);
  EXPECT_EQ(FinalNameError("ZUM<>APP.TXT"), 3);
}

}  // namespace
}  // namespace memberform
