#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/formats/project_file.h"
#include "cellsmith/formats/project_steps.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

namespace fs = std::filesystem;

// A save through a link writes the file it names, as every other format's
// save does, and the link stays a link; its steps go on in that file.
TEST(ProjectSave, ASaveThroughALinkReplacesTheFileItNames) {
  testing::TempDir dir;
  fs::create_directory(dir.File("real"));
  std::string real = dir.File("real/piece.CSM");
  std::string link = dir.File("piece.CSM");
  Document document;
  document.canvas = BlankCanvas(8, 2);
  ResetHistory(document);
  ASSERT_EQ(SaveProject(document, real), 0);
  StopKeepingSteps(document);
  fs::create_symlink("real/piece.CSM", link);
  document.canvas.bytes[0] = 'S';
  AcceptCanvas(document);
  ASSERT_EQ(SaveProject(document, link), 0);
  document.canvas.bytes[2] = 'T';
  RecordStep(document, EditPlace{}, EditPlace{});
  EXPECT_EQ(StepsFailure(document), 0);
  StopKeepingSteps(document);
  EXPECT_TRUE(fs::is_symlink(link));
  Document reopened;
  ASSERT_EQ(LoadProject(reopened, real), 0);
  EXPECT_EQ(reopened.canvas.bytes[0], 'S');
  EXPECT_EQ(reopened.canvas.bytes[2], 'T');
  EXPECT_EQ(testing::FileCount(dir.path()), 2);
}

// A change of the layers packed by a later save still marks where the
// reopened history begins: the step typed before it was made on a cel that
// is another layer's position now.
TEST(ProjectSave, ALayerChangePackedByASaveStillStartsTheHistory) {
  testing::TempDir dir;
  std::string path = dir.File("piece.CSM");
  Document document;
  document.canvas = BlankCanvas(8, 2);
  ResetHistory(document);
  ASSERT_EQ(SaveProject(document, path), 0);
  document.canvas.bytes[0] = 'a';
  RecordStep(document, EditPlace{}, EditPlace{});
  AddLayerAbove(document);
  ASSERT_TRUE(MoveLayerInHand(document, -1));
  RecordStep(document, EditPlace{}, EditPlace{});
  ASSERT_EQ(SaveProject(document, path), 0);
  StopKeepingSteps(document);
  Document reopened;
  ProjectHistory history;
  ASSERT_EQ(LoadProject(reopened, path, &history), 0);
  ASSERT_EQ(reopened.stack.layers.size(), 2u);
  EXPECT_EQ(reopened.stack.layerInHand, 0);
  EXPECT_EQ(history.steps.size(), 0u) << "the typed step was the layer above's";
  EXPECT_EQ(CelOf(reopened, 1, 0).bytes[0], 'a');
}

}  // namespace
}  // namespace cellsmith
