/*
 * Runs scripts that work with layers and animation frames and checks both what is stored and what
 * is shown. CharAt and ScreenRow0 read the screen, where the visible layers are combined;
 * DocCellAt reads the canvas of the layer in hand alone. Many tests rest on that difference: a
 * cell can be clear in the canvas while a lower layer's character shows in its place. Call runs a
 * check in the middle of a script, for states that later keys change.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cellsmith/art/layer_ops.h"
#include "cellsmith/art/undo_history.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::CharAt;
using testing::Doc;
using testing::RunEditorWith;
using testing::Script;

const platform::Key kEsc = platform::CharKey(27);
const platform::Key kEnter = platform::CharKey(13);

// The Layers dialog's keys, then Esc.
Script& InLayers(Script& script, const std::string& keys) {
  script.Ext(ScanCode::AltQ).Keys(keys);
  return script.Key(kEsc);
}

std::string ScreenRow0(int columns) {
  std::string row;
  for (int column = 0; column < columns; ++column) row += char(CharAt(0, column));
  return row;
}

Cell DocCellAt(int column, int line) {
  const uint8_t* cell = CanvasCell(Doc().canvas, column, line);
  return Cell{cell[0], cell[1]};
}

// Both bytes must be 0 for a cell to be transparent. A space, or a 0 with a colour, does not
// count.
bool Clear(Cell cell) { return cell.character == 0 && cell.attribute == 0; }

TEST(EditorLayers, AHiddenLayerShowsTheOneBelow) {
  std::vector<std::string> shown;
  auto look = [&shown] { shown.push_back(ScreenRow0(2)); };
  Script script;
  // Home puts the cursor back on column 0, so that Q lands over X and Y stays uncovered.
  script.Keys("XY").Ext(ScanCode::Home);
  InLayers(script, "n").Keys("Q").Call(look);
  InLayers(script, "v").Call(look);
  RunEditorWith(script);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "QY");  // the new layer's untouched cell lets Y show
  EXPECT_EQ(shown[1], "XY");
  // Hiding a layer does not take it out of hand: its Q is still the document's canvas, though the
  // screen shows X.
  EXPECT_EQ(Doc().stack.layerInHand, 1);
  EXPECT_EQ(DocCellAt(0, 0).character, 'Q');
}

TEST(EditorLayers, DelAndTheBlocksEraseLeaveTransparentCellsOnAnUpperLayer) {
  Script script;
  script.Keys("XY").Ext(ScanCode::End).Keys("Z").Ext(ScanCode::Home);
  InLayers(script, "n").Keys("ab").Ext(ScanCode::Home).Ext(ScanCode::Del);
  RunEditorWith(script);
  // Del moves b from column 1 to column 0 and opens a cell at column 79. On an upper layer that
  // cell is clear, not a space, so the Z below shows through.
  EXPECT_TRUE(Clear(DocCellAt(79, 0)));
  EXPECT_TRUE(Clear(DocCellAt(1, 0)));
  EXPECT_EQ(ScreenRow0(2), "bY");
  EXPECT_EQ(CharAt(0, 79), 'Z');

  Script erase;
  erase.Keys("XYW").Ext(ScanCode::Home);
  InLayers(erase, "n").Keys("abc").Ext(ScanCode::Home);
  // The block spans columns 0 and 1, so the erase takes a and b and leaves c covering W.
  erase.Ext(ScanCode::AltB).Ext(ScanCode::Right).Keys("e");
  RunEditorWith(erase);
  EXPECT_TRUE(Clear(DocCellAt(0, 0)));
  EXPECT_TRUE(Clear(DocCellAt(1, 0)));
  EXPECT_EQ(ScreenRow0(3), "XYc");
}

// The line and column edits leave transparent cells on an upper layer too.
TEST(EditorLayers, TheCellsLineAndShiftEditsBlankAreTransparentOnAnUpperLayer) {
  const struct {
    ScanCode key;
    int column;
    int line;
  } cases[] = {
      {ScanCode::CtrlLeft, 79, 0},
      {ScanCode::CtrlRight, 0, 0},
      {ScanCode::AltI, 0, 0},
      {ScanCode::AltY, 0, 399},
  };
  for (const auto& c : cases) {
    Script script;
    script.Keys("X").Ext(ScanCode::End).Keys("X").Ext(ScanCode::Home);
    // The new layer starts out clear, so an edit that filled with spaces would be caught by the
    // check on the cell.
    InLayers(script, "n").Ext(c.key);
    RunEditorWith(script);
    EXPECT_TRUE(Clear(DocCellAt(c.column, c.line))) << int(c.key);
    if (c.line == 0) {
      EXPECT_EQ(CharAt(0, c.column), 'X') << int(c.key);
    }
  }
}

// A block copied on a layer holds the layer's cells, transparent ones too,
// and pasted on another layer they leave its cells below showing.
TEST(EditorLayers, ABlockIsCopiedFromAndPastedOnTheLayerInHand) {
  Script script;
  script.Keys("XY").Ext(ScanCode::Home);
  InLayers(script, "n").Keys("Q").Ext(ScanCode::Home);
  script.Ext(ScanCode::AltB).Ext(ScanCode::Right).Keys("c");
  // The paste goes one line down, at column 0, so the copied cells and the pasted ones can be told
  // apart.
  script.Ext(ScanCode::Down).Ext(ScanCode::Home).Ext(ScanCode::AltP);
  RunEditorWith(script);
  // Two cells of character and attribute: Q in 0x07, then the untouched cell as 0, 0. The Y seen
  // at that place belongs to the layer below and is not copied.
  EXPECT_EQ(testing::Session().clipboard.cells, (std::vector<uint8_t>{'Q', 0x07, 0, 0}));
  EXPECT_TRUE(Clear(DocCellAt(1, 1)));
  EXPECT_EQ(DocCellAt(0, 1).character, 'Q');
  EXPECT_EQ(CelOf(Doc(), 0, 0).bytes[0], 'X');
}

TEST(EditorLayers, DelOnTheBottomLayerStaysASpace) {
  Script script;
  script.Keys("ab").Ext(ScanCode::Home);
  // Down in the dialog takes the layer below in hand, here the bottom one, and Esc keeps that
  // choice. Nothing lies beneath it, so Del fills column 79 with a space.
  InLayers(script, "n").Ext(ScanCode::AltQ).Ext(ScanCode::Down).Key(kEsc).Ext(ScanCode::Del);
  RunEditorWith(script);
  EXPECT_EQ(Doc().stack.layerInHand, 0);
  EXPECT_EQ(DocCellAt(79, 0).character, ' ');
  EXPECT_EQ(DocCellAt(0, 0).character, 'b');
}

TEST(EditorLayers, UndoingAStepOfAnotherLayerTakesItInHand) {
  size_t stepsAfterSwitch = 0;
  Script script;
  script.Keys("X").Ext(ScanCode::Home);
  InLayers(script, "n").Keys("Q").Call([&] { stepsAfterSwitch = HistorySize(Doc()).undoSteps; });
  script.Ext(ScanCode::AltQ).Ext(ScanCode::Down).Key(kEsc);
  // Changing the layer in hand is not an undo step, so the Alt+Z that follows takes back the Q
  // typed before the switch, and has to return to layer 1 to do it.
  script.Call([&] { EXPECT_EQ(HistorySize(Doc()).undoSteps, stepsAfterSwitch); });
  script.Ext(ScanCode::AltZ);
  RunEditorWith(script);
  EXPECT_EQ(Doc().stack.layerInHand, 1);
  EXPECT_TRUE(Clear(DocCellAt(0, 0)));
  EXPECT_EQ(CharAt(0, 0), 'X');
  EXPECT_EQ(CelOf(Doc(), 0, 0).bytes[0], 'X');
}

TEST(EditorLayers, AFlatSaveWritesTheFlattenedCellsAndKeepsTheLayer) {
  testing::TempDir dir;
  std::string folder = dir.path().string();
  Script script;
  // The document's path gives the save dialog its folder; without it ART.BIN would not land in the
  // temporary folder, as this test does not change the working directory.
  script.Call([&] { Doc().filePath = folder + "/old.ans"; });
  script.Keys("XY").Ext(ScanCode::Home);
  InLayers(script, "n").Keys("Q");
  script.Ext(ScanCode::AltS).Keys("B").Keys("ART\r\r");
  RunEditorWith(script);
  std::string bytes = testing::ReadBytes(dir.File("ART.BIN"));
  ASSERT_GE(bytes.size(), 6u);
  // Q comes from the upper layer and Y from the one below. Column 2 is empty on both and is
  // written as a space in 0x07, not as 0, 0.
  EXPECT_EQ(bytes.substr(0, 6), std::string("Q\x07Y\x07 \x07", 6));
  // The layer's untouched cells stay transparent after the save's clean-up.
  EXPECT_TRUE(Clear(DocCellAt(1, 0)));
  EXPECT_EQ(ScreenRow0(2), "QY");
}

TEST(EditorLayers, ANewFrameCopiesAndEachFrameShows) {
  std::vector<std::string> shown;
  auto look = [&shown] { shown.push_back(ScreenRow0(2)); };
  Script script;
  script.Keys("AX").Ext(ScanCode::Home);
  // The new frame begins as a copy, so the first look still finds "AX"; the B typed next changes
  // this frame alone, as stepping Left to the old one shows.
  script.Ext(ScanCode::AltA).Keys("n").Key(kEnter).Call(look);
  script.Keys("B").Ext(ScanCode::Home).Call(look);
  script.Ext(ScanCode::AltA).Ext(ScanCode::Left).Key(kEnter).Call(look);
  script.Ext(ScanCode::AltA).Ext(ScanCode::Right).Key(kEnter).Call(look);
  // Esc goes back to the frame in hand when the dialog opened.
  script.Ext(ScanCode::AltA).Ext(ScanCode::Left).Key(kEsc).Call(look);
  RunEditorWith(script);
  EXPECT_EQ(shown, (std::vector<std::string>{"AX", "BX", "AX", "BX", "BX"}));
  EXPECT_EQ(FrameCount(Doc()), 2);
  EXPECT_EQ(Doc().stack.frameInHand, 1);
}

TEST(EditorLayers, PlayingShowsTheFramesUntilAKey) {
  std::set<char> seen;
  auto look = [&seen] { seen.insert(char(CharAt(0, 0))); };
  Script script;
  script.Keys("A").Ext(ScanCode::Home);
  script.Ext(ScanCode::AltA).Keys("n").Key(kEnter).Keys("B").Ext(ScanCode::Home);
  script.Ext(ScanCode::AltA).Keys("n").Key(kEnter).Keys("C").Ext(ScanCode::Home);
  script.Ext(ScanCode::AltA).Keys("p");
  // Twelve looks are spread over the playing time. Only two different characters are asked for, so
  // the test does not depend on which frame a look meets.
  for (int i = 0; i < 12; ++i) script.Idle(7).Call(look);
  // The x ends the playing and Esc then closes the dialog.
  script.Keys("x").Key(kEsc);
  RunEditorWith(script);
  EXPECT_GE(seen.size(), 2u);
  // Playing ends on the frame it started from.
  EXPECT_EQ(Doc().stack.frameInHand, 2);
  EXPECT_EQ(CharAt(0, 0), 'C');
  EXPECT_EQ(DocCellAt(0, 0).character, 'C');
}

TEST(EditorLayers, TheLayersDialogsKeys) {
  std::vector<std::string> names;
  std::vector<bool> visible;
  int inHand = -1;
  auto take = [&] {
    names.clear();
    visible.clear();
    // Layers are stored from the bottom up, so the names come out with Background first.
    for (const Layer& layer : Doc().stack.layers) {
      names.push_back(layer.name);
      visible.push_back(layer.visible);
    }
    inHand = Doc().stack.layerInHand;
  };
  bool listed = false;
  Script script;
  // Two n make Layer 2 and Layer 3, with 3 on top and in hand. Down goes to Layer 2, PgUp lifts it
  // above Layer 3, and v hides it. The rename below removes the 2 and types x, which gives "Layer
  // x" at index 2.
  script.Ext(ScanCode::AltQ).Keys("nn").Ext(ScanCode::Down).Ext(ScanCode::PgUp).Keys("v");
  script.Call([&] { listed = testing::ScreenShows(std::string(1, char(16)) + " Layer 2"); });
  script.Keys("r").Key(platform::CharKey(8)).Keys("x\r").Call(take).Key(kEsc);
  RunEditorWith(script);
  EXPECT_TRUE(listed);
  EXPECT_EQ(names, (std::vector<std::string>{"Background", "Layer 3", "Layer x"}));
  EXPECT_EQ(visible, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(inHand, 2);

  // Del asks when the layer holds cells, and never removes the last one.
  std::vector<size_t> counts;
  Script remove;
  InLayers(remove, "n").Keys("q");
  remove.Ext(ScanCode::AltQ).Ext(ScanCode::Del).Keys("n");
  remove.Call([&] { counts.push_back(Doc().stack.layers.size()); });
  remove.Ext(ScanCode::Del).Keys("y");
  remove.Call([&] { counts.push_back(Doc().stack.layers.size()); });
  remove.Ext(ScanCode::Del).Keys("y");
  remove.Call([&] { counts.push_back(Doc().stack.layers.size()); }).Key(kEsc);
  RunEditorWith(remove);
  // The first Del is answered n and leaves 2 layers, the second is answered y and leaves 1, and
  // the third meets the last layer, which stays. The q went with its layer.
  EXPECT_EQ(counts, (std::vector<size_t>{2, 1, 1}));
  EXPECT_EQ(DocCellAt(0, 0).character, 0);
}

TEST(EditorLayers, TheFramesDialogsKeys) {
  std::vector<int> rates;
  std::vector<int> frames;
  auto take = [&] {
    rates.push_back(Doc().stack.frameRate);
    frames.push_back(FrameCount(Doc()));
  };
  bool noted = false;
  const platform::Key backspace = platform::CharKey(8);
  Script script;
  script.Ext(ScanCode::AltA).Keys("nn").Call(take);
  // Two backspaces empty the field of the old rate's two digits before the new one is typed.
  script.Keys("f").Key(backspace).Key(backspace).Keys("25\r").Call(take);
  // 99 is above the limit of 70, so the rate stays 25 and the dialog says why.
  script.Keys("f").Key(backspace).Key(backspace).Keys("99\r").Call(take);
  script.Call([&] { noted = testing::ScreenShows("The rate is 1 to 70 a second"); });
  // One Del brings 3 frames to 2, the next brings 2 to 1, and the last is refused.
  script.Ext(ScanCode::Del).Call(take).Ext(ScanCode::Del).Ext(ScanCode::Del).Call(take);
  script.Call([&] { noted = noted && testing::ScreenShows("The last frame stays"); });
  script.Key(kEnter);
  RunEditorWith(script);
  EXPECT_EQ(rates, (std::vector<int>{10, 25, 25, 25, 25}));
  EXPECT_EQ(frames, (std::vector<int>{3, 3, 3, 2, 1}));
  EXPECT_TRUE(noted);
}

TEST(EditorLayers, TheStatusLineShowsTheLayerAndFrameInHand) {
  std::string before;
  Script script;
  script.Call([&] { before = platform::headless::RowText(24); });
  InLayers(script, "n");
  script.Ext(ScanCode::AltA).Keys("n").Key(kEnter);
  RunEditorWith(script);
  std::string row = platform::headless::RowText(24);
  // Between the file field and the F-keys' field, the tool's field left alone.
  EXPECT_EQ(row.substr(26, 6), "L2 F2 ");
  // The field takes columns 25 to 32, with half blocks 221 and 222 at its ends. While the document
  // was flat those eight columns were solid blocks, as the row kept in before shows. The numbers
  // count from 1: layerInHand 1 reads L2.
  EXPECT_EQ(CharAt(24, 25), 221);
  EXPECT_EQ(CharAt(24, 32), 222);
  EXPECT_EQ(row.substr(1, 9), std::string(9, char(219)));
  EXPECT_EQ(before.substr(25, 8), std::string(8, char(219)));
}

TEST(EditorLayers, UndoMakesTheDocumentFlatAgain) {
  Script script;
  script.Keys("X").Ext(ScanCode::Home);
  // Both layers were added in one visit to the dialog, and a single Alt+Z takes them back.
  InLayers(script, "nn").Ext(ScanCode::AltZ);
  RunEditorWith(script);
  EXPECT_FALSE(HasLayers(Doc()));
  EXPECT_EQ(DocCellAt(0, 0).character, 'X');
  EXPECT_EQ(std::string(platform::headless::RowText(24)).substr(1, 8), std::string(8, char(219)));
}

}  // namespace
}  // namespace cellsmith
