#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cellsmith/art/layer_ops.h"
#include "platform/text/headless_backend.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::Script;

const platform::Key kEsc = platform::CharKey(27);
const platform::Key kEnter = platform::CharKey(13);

// Alt+S, P, the name: the art in hand becomes a project.
Script SaveAsProject(const std::string& name) {
  Script script;
  script.Ext(ScanCode::AltS).Keys("P" + name + "\r\r");
  return script;
}

// What a reopened project holds: each frame's layers, each with its name, a
// '-' for a hidden one, and the first characters of its first line
// (transparent as '.').
std::string Layers(const Document& document) {
  std::string text;
  for (int frame = 0; frame < FrameCount(document); ++frame) {
    if (frame > 0) text += "| ";
    for (int layer = 0; layer < LayerCount(document); ++layer) {
      if (HasLayers(document)) {
        const Layer& shown = document.stack.layers[size_t(layer)];
        text += shown.name + (shown.visible ? "" : "-") + ":";
      }
      const Canvas& cel = CelOf(document, layer, frame);
      for (int column = 0; column < std::min(3, int(cel.columns)); ++column) {
        uint8_t character = CanvasCell(cel, column, 0)[0];
        text += character == 0 ? '.' : char(character);
      }
      text += " ";
    }
  }
  return text;
}

// Each session ends without a save, as a killed editor's does: the next
// one reads the cels last written and the steps after them.
struct Case {
  const char* what;
  Script (*session)();
  std::string reopened;
};

Script TypeOnANewLayer() {
  Script script;
  script.Keys("ab").Ext(ScanCode::Home);
  script.Ext(ScanCode::AltQ).Keys("n").Key(kEsc).Keys("X");
  return script;
}

Script MoveALayerUpAndType() {
  Script script;
  script.Keys("ab").Ext(ScanCode::Home);
  script.Ext(ScanCode::AltQ).Keys("n").Key(kEsc).Keys("X").Ext(ScanCode::Home);
  // The upper layer goes under the bottom one: its steps are the other's.
  script.Ext(ScanCode::AltQ).Ext(ScanCode::PgDn).Key(kEsc).Keys("Y");
  return script;
}

Script RemoveALayerAndType() {
  Script script;
  script.Ext(ScanCode::AltQ).Keys("nn").Ext(ScanCode::Down).Ext(ScanCode::Del).Key(kEsc);
  script.Keys("Z");
  return script;
}

Script UndoANewLayerAndType() {
  Script script;
  script.Keys("a").Ext(ScanCode::Home);
  script.Ext(ScanCode::AltQ).Keys("nn").Key(kEsc).Ext(ScanCode::AltZ).Keys("Q");
  return script;
}

Script RenameAndHide() {
  Script script;
  script.Ext(ScanCode::AltQ).Keys("n").Keys("r");
  for (int i = 0; i < 8; ++i) script.Key(platform::CharKey(8));
  script.Keys("Ink\r").Keys("v").Key(kEsc);
  return script;
}

Script AddAFrameAndType() {
  Script script;
  script.Keys("a").Ext(ScanCode::Home);
  script.Ext(ScanCode::AltQ).Keys("n").Key(kEsc);
  script.Ext(ScanCode::AltA).Keys("n").Key(kEnter).Keys("F");
  script.Ext(ScanCode::AltA).Ext(ScanCode::Left).Key(kEnter).Ext(ScanCode::Home).Keys("G");
  return script;
}

// Alt+E to 2 columns and 3 lines, on two layers; then typing on the smaller
// cels.
Script ResizeEveryCelAndType() {
  Script script;
  script.Keys("abc").Ext(ScanCode::Home);
  script.Ext(ScanCode::AltQ).Keys("n").Key(kEsc).Keys("X");
  script.Ext(ScanCode::AltE);
  for (int i = 0; i < 2; ++i) script.Key(platform::CharKey(8));
  script.Keys("2\r");
  for (int i = 0; i < 3; ++i) script.Key(platform::CharKey(8));
  script.Keys("3\r").Ext(ScanCode::Home).Keys("Y");
  return script;
}

TEST(ProjectLayers, AReopenedProjectHasTheLayersAndTheStepsOnThem) {
  const std::vector<Case> cases = {
      {"type on a new layer", TypeOnANewLayer, "Background:ab. Layer 2:X.. "},
      {"move a layer and type", MoveALayerUpAndType, "Layer 2:Y.. Background:ab. "},
      {"remove a layer and type", RemoveALayerAndType, "Background:Z.. Layer 3:... "},
      {"undo a new layer and type", UndoANewLayerAndType, "Q.. "},
      {"rename and hide", RenameAndHide, "Background:... Ink-:... "},
      {"resize every cel and type", ResizeEveryCelAndType, "Background:ab Layer 2:Y. "},
      {"add a frame and type", AddAFrameAndType,
       "Background:a.. Layer 2:G.. | Background:a.. Layer 2:F.. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    testing::InDirectory in(dir.path());
    Script first = SaveAsProject("piece");
    Script session = c.session();
    testing::RunEditorWith(testing::Join({first, session}));
    EXPECT_EQ(Layers(testing::Doc()), c.reopened);
    testing::RunEditorWith(Script{}, {}, dir.File("piece.CSM"));
    EXPECT_EQ(Layers(testing::Doc()), c.reopened);
  }
}

// The history after a reopen starts at the last change of the layers: the
// steps after it are undone on the layer they were made on.
TEST(ProjectLayers, UndoAfterAReopenTakesBackTheStepOnTheNewLayer) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  testing::RunEditorWith(testing::Join({SaveAsProject("piece"), TypeOnANewLayer()}));
  std::string undone;
  Script second;
  second.Ext(ScanCode::AltZ).Call([&] { undone = Layers(testing::Doc()); });
  second.Ext(ScanCode::AltZ);
  testing::RunEditorWith(second, {}, dir.File("piece.CSM"));
  EXPECT_EQ(undone, "Background:ab. Layer 2:... ");
  // Nothing before the change comes back: its steps were of another stack.
  EXPECT_EQ(Layers(testing::Doc()), "Background:ab. Layer 2:... ");
}

}  // namespace
}  // namespace cellsmith
