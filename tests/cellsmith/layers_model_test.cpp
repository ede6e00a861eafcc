#include <gtest/gtest.h>

#include <string>

#include "cellsmith/art/flatten.h"
#include "cellsmith/art/half_blocks.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/formats/file_format.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {

// For the expectations below: a cell compared and printed as a whole.
static bool operator==(Cell a, Cell b) {
  return a.character == b.character && a.attribute == b.attribute;
}
static void PrintTo(Cell cell, std::ostream* out) {
  *out << "{" << int(cell.character) << ", 0x" << std::hex << int(cell.attribute) << "}";
}

namespace {

void Put(Canvas& canvas, int column, int line, uint8_t character, uint8_t attribute) {
  uint8_t* cell = CanvasCell(canvas, column, line);
  cell[0] = character;
  cell[1] = attribute;
}

Cell At(const Canvas& canvas, int column, int line) {
  const uint8_t* cell = CanvasCell(canvas, column, line);
  return Cell{cell[0], cell[1]};
}

// Worked out by hand from the half-block rules: a cell's pixels are its
// foreground where its glyph is drawn and its background elsewhere; the
// encoding puts the layer's pixel in front where it can.
TEST(LayerComposition, CellsAndHalfBlockPixels) {
  const struct {
    const char* what;
    Cell below;
    Cell above;
    bool ice;
    Cell flattened;
  } cases[] = {
      {"a transparent cell shows the one below", {'A', 0x1E}, {0, 0x00}, false, {'A', 0x1E}},
      {"a character covers the cell below", {'A', 0x1E}, {'x', 0x07}, false, {'x', 0x07}},
      {"a space on black is painted", {'A', 0x1E}, {' ', 0x00}, false, {' ', 0x00}},
      {"character 0 in grey is painted", {'A', 0x1E}, {0, 0x07}, false, {0, 0x07}},
      {"a full block in black is painted", {'A', 0x1E}, {219, 0x00}, false, {219, 0x00}},
      // red upper pixel, lower unpainted, over a green full block
      {"upper pixel over a full block", {219, 0x02}, {223, 0x0C}, false, {223, 0x2C}},
      {"lower pixel over a full block", {219, 0x02}, {220, 0x0C}, false, {220, 0x2C}},
      // text below counts as two pixels of its background (blue)
      {"upper pixel over text", {'A', 0x1E}, {223, 0x0C}, false, {223, 0x1C}},
      // a painted dark red lower half is a pixel, not a hole
      {"both halves painted", {219, 0x02}, {223, 0x4C}, false, {223, 0x4C}},
      // cyan lower pixel under a yellow upper pixel from below
      {"lower pixel under an upper one", {223, 0x0E}, {220, 0x03}, false, {223, 0x3E}},
      // bright blue over bright red: without iCE colour the lower dims to red
      {"two bright pixels lose one", {219, 0x0C}, {223, 0x09}, false, {223, 0x49}},
      {"two bright pixels with iCE colour", {219, 0x0C}, {223, 0x09}, true, {223, 0xC9}},
      // bit 7 is a bright background (dark grey) with iCE colour, a blink without
      {"iCE colour's dark grey half is painted", {219, 0x02}, {223, 0x8C}, true, {223, 0x8C}},
      {"a blinking black half is a hole", {219, 0x02}, {223, 0x8C}, false, {223, 0x2C}},
      {"a black upper pixel", {219, 0x02}, {223, 0x00}, false, {223, 0x20}},
      {"a lower pixel over nothing", {0, 0x00}, {220, 0x05}, false, {220, 0x05}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComposeCell(c.below, c.above, c.ice), c.flattened) << c.what;
  }
}

// A pixel painted on a transparent cell leaves the other half unpainted:
// the pixel below shows there.
TEST(LayerComposition, APixelPaintedOnALayerLeavesItsOtherHalfOpen) {
  Canvas layer = ClearCanvas(2, 1);
  PaintPixel(layer, 0, 0, 12, false);
  PaintPixel(layer, 1, 1, 3, false);
  Canvas below = BlankCanvas(2, 1);
  Put(below, 0, 0, 219, 0x02);
  Put(below, 1, 0, 223, 0x0E);
  EXPECT_EQ(ComposeCell(At(below, 0, 0), At(layer, 0, 0), false), (Cell{223, 0x2C}));
  EXPECT_EQ(ComposeCell(At(below, 1, 0), At(layer, 1, 0), false), (Cell{223, 0x3E}));
}

// Three layers in one frame: the bottom one's text, a middle one with a
// pixel and a top one that is hidden.
Document ThreeLayers() {
  Document document;
  Put(document.canvas, 0, 0, 'A', 0x1E);
  Put(document.canvas, 1, 0, 219, 0x02);
  MakeLayered(document);
  AddLayerAbove(document);
  Put(document.canvas, 1, 0, 223, 0x0C);
  AddLayerAbove(document);
  Put(document.canvas, 0, 0, 'Z', 0x07);
  Put(document.canvas, 1, 0, 'Z', 0x07);
  ToggleLayerShown(document, 2);
  RecordStep(document, EditPlace{}, EditPlace{});
  return document;
}

TEST(LayerComposition, VisibleLayersFromTheBottomUp) {
  Document document = ThreeLayers();
  Canvas picture = FlattenedCanvas(document);
  EXPECT_EQ(At(picture, 0, 0), (Cell{'A', 0x1E}));
  EXPECT_EQ(At(picture, 1, 0), (Cell{223, 0x2C}));
  EXPECT_EQ(At(picture, 2, 0), (Cell{0, 0x07}));  // the bottom layer's blank
  ToggleLayerShown(document, 2);
  picture = FlattenedCanvas(document);
  EXPECT_EQ(At(picture, 0, 0), (Cell{'Z', 0x07}));
  ToggleLayerShown(document, 0);
  ToggleLayerShown(document, 2);
  picture = FlattenedCanvas(document);
  // Nothing under the middle layer's pixel: its other half stays black.
  EXPECT_EQ(At(picture, 1, 0), (Cell{223, 0x0C}));
  EXPECT_EQ(At(picture, 0, 0), (Cell{0, 0x00}));
}

TEST(LayerStack, ANewLayerIsTransparentAndAboveTheOneInHand) {
  Document document;
  Put(document.canvas, 3, 2, 'q', 0x07);
  AddLayerAbove(document);
  ASSERT_EQ(LayerCount(document), 2);
  EXPECT_EQ(document.stack.layers[0].name, "Background");
  EXPECT_EQ(document.stack.layerInHand, 1);
  EXPECT_FALSE(CelHoldsCells(document.canvas));
  EXPECT_EQ(At(CelOf(document, 0, 0), 3, 2), (Cell{'q', 0x07}));
  TakeCelInHand(document, 0, 0);
  AddLayerAbove(document);  // between the two
  EXPECT_EQ(document.stack.layerInHand, 1);
  EXPECT_EQ(LayerCount(document), 3);
  EXPECT_EQ(document.stack.layers[2].name, "Layer 2");
}

TEST(LayerStack, MovingDeletingAndTheLastOneStaying) {
  Document document;
  AddLayerAbove(document);
  Put(document.canvas, 0, 0, 'u', 0x07);  // on the upper layer
  EXPECT_FALSE(MoveLayerInHand(document, 1));
  ASSERT_TRUE(MoveLayerInHand(document, -1));
  EXPECT_EQ(document.stack.layerInHand, 0);
  EXPECT_EQ(document.stack.layers[0].name, "Layer 2");
  EXPECT_EQ(At(document.canvas, 0, 0), (Cell{'u', 0x07}));
  ASSERT_TRUE(DeleteLayerInHand(document));
  EXPECT_EQ(LayerCount(document), 1);
  EXPECT_EQ(document.stack.layers[0].name, "Background");
  EXPECT_FALSE(DeleteLayerInHand(document));
  EXPECT_EQ(LayerCount(document), 1);
}

TEST(LayerStack, ANewFrameCopiesTheOneInHand) {
  Document document;
  AddLayerAbove(document);
  Put(document.canvas, 0, 0, 'f', 0x07);
  AddFrameAfter(document);
  EXPECT_EQ(FrameCount(document), 2);
  EXPECT_EQ(document.stack.frameInHand, 1);
  EXPECT_EQ(At(document.canvas, 0, 0), (Cell{'f', 0x07}));
  Put(document.canvas, 0, 0, 'g', 0x07);
  TakeCelInHand(document, 1, 0);
  EXPECT_EQ(At(document.canvas, 0, 0), (Cell{'f', 0x07}));
  ASSERT_TRUE(DeleteFrameInHand(document));
  EXPECT_EQ(FrameCount(document), 1);
  EXPECT_EQ(At(document.canvas, 0, 0), (Cell{'g', 0x07}));
  EXPECT_FALSE(DeleteFrameInHand(document));
}

// What the Layers dialog asks about before removing a layer: art in any of
// its frames; the bottom layer's blanks are no art.
TEST(LayerStack, ALayerHoldsCellsInAnyFrame) {
  Document document;
  AddLayerAbove(document);
  AddFrameAfter(document);
  EXPECT_FALSE(LayerHoldsCells(document, 0));
  EXPECT_FALSE(LayerHoldsCells(document, 1));
  Put(document.canvas, 5, 5, ' ', 0x00);  // a black space covers what is below
  TakeCelInHand(document, 1, 0);
  EXPECT_TRUE(LayerHoldsCells(document, 1));
  TakeCelInHand(document, 0, 1);
  Put(document.canvas, 0, 0, 'x', 0x07);
  TakeCelInHand(document, 1, 0);
  EXPECT_TRUE(LayerHoldsCells(document, 0));
}

// Taking another cel in hand is no edit: no step, nothing unsaved.
TEST(LayerUndo, SwitchingIsNoStepAndAStepTakesItsCelInHandFirst) {
  Document document;
  AddLayerAbove(document);
  RecordStep(document, EditPlace{}, EditPlace{});
  MarkSaved(document);
  size_t steps = HistorySize(document).undoSteps;
  TakeCelInHand(document, 0, 0);
  RecordStep(document, EditPlace{}, EditPlace{});
  EXPECT_EQ(HistorySize(document).undoSteps, steps);
  EXPECT_FALSE(HasUnsavedChanges(document));
  TakeCelInHand(document, 1, 0);
  Put(document.canvas, 4, 0, 'k', 0x07);
  RecordStep(document, EditPlace{}, EditPlace{});
  TakeCelInHand(document, 0, 0);
  StepShown shown = TakeUndoStep(document);
  ASSERT_TRUE(shown.taken);
  EXPECT_EQ(document.stack.layerInHand, 1);
  EXPECT_EQ(At(document.canvas, 4, 0), (Cell{0, 0x00}));
  EXPECT_EQ(At(CelOf(document, 0, 0), 4, 0), (Cell{0, 0x07}));
  TakeCelInHand(document, 0, 0);
  TakeRedoStep(document);
  EXPECT_EQ(document.stack.layerInHand, 1);
  EXPECT_EQ(At(document.canvas, 4, 0), (Cell{'k', 0x07}));
}

// A step of another frame takes that frame in hand, and the whole picture
// is to be shown again.
TEST(LayerUndo, AStepOfAnotherFrameShowsThatFrameWhole) {
  Document document;
  AddFrameAfter(document);
  RecordStep(document, EditPlace{}, EditPlace{});
  Put(document.canvas, 2, 3, 'w', 0x07);
  RecordStep(document, EditPlace{}, EditPlace{});
  TakeCelInHand(document, 0, 0);
  StepShown shown = TakeUndoStep(document);
  EXPECT_EQ(document.stack.frameInHand, 1);
  EXPECT_TRUE(shown.resized);
  EXPECT_EQ(At(document.canvas, 2, 3), (Cell{0, 0x07}));
}

// A change of the stack is one step that undo takes back whole, down to a
// flat document again.
TEST(LayerUndo, ChangesOfTheStackAreStepsOfTheirOwn) {
  Document document;
  Put(document.canvas, 0, 0, 'b', 0x07);
  RecordStep(document, EditPlace{}, EditPlace{});
  AddLayerAbove(document);
  AddLayerAbove(document);
  RecordStep(document, EditPlace{}, EditPlace{});
  Put(document.canvas, 0, 0, 't', 0x07);
  RecordStep(document, EditPlace{}, EditPlace{});
  ToggleLayerShown(document, 0);
  RecordStep(document, EditPlace{}, EditPlace{});
  EXPECT_EQ(HistorySize(document).undoSteps, 4u);
  TakeUndoStep(document);
  EXPECT_TRUE(document.stack.layers[0].visible);
  TakeUndoStep(document);
  EXPECT_EQ(At(document.canvas, 0, 0), (Cell{0, 0x00}));
  TakeUndoStep(document);
  EXPECT_FALSE(HasLayers(document));
  EXPECT_EQ(At(document.canvas, 0, 0), (Cell{'b', 0x07}));
  TakeRedoStep(document);
  ASSERT_EQ(LayerCount(document), 3);
  EXPECT_EQ(document.stack.layerInHand, 2);
  TakeRedoStep(document);
  EXPECT_EQ(At(document.canvas, 0, 0), (Cell{'t', 0x07}));
}

TEST(LayerUndo, ResizingResizesEveryCelAndUndoBringsThemBack) {
  Document document;
  Put(document.canvas, 79, 399, 'e', 0x07);
  AddLayerAbove(document);
  Put(document.canvas, 79, 0, 'r', 0x07);
  AddFrameAfter(document);
  RecordStep(document, EditPlace{}, EditPlace{});
  ResizeCels(document, 100, 300);
  RecordStep(document, EditPlace{}, EditPlace{});
  for (int frame = 0; frame < 2; ++frame) {
    for (int layer = 0; layer < 2; ++layer) {
      const Canvas& cel = CelOf(document, layer, frame);
      EXPECT_EQ(cel.columns, 100);
      EXPECT_EQ(cel.lines, 300);
      // New cells are blank below and transparent above.
      Cell blank = layer == 0 ? Cell{0, 0x07} : Cell{0, 0x00};
      EXPECT_EQ(At(cel, 99, 0), blank);
    }
  }
  TakeUndoStep(document);
  EXPECT_EQ(At(CelOf(document, 0, 0), 79, 399), (Cell{'e', 0x07}));
  EXPECT_EQ(CelOf(document, 1, 0).columns, 80);
  EXPECT_EQ(At(document.canvas, 79, 0), (Cell{'r', 0x07}));
}

// The flat formats get the picture and the layers keep their transparent
// cells.
TEST(LayerSave, ABinFileHoldsTheFlattenedCells) {
  testing::TempDir dir;
  Document document = ThreeLayers();
  ASSERT_EQ(SaveArtwork(document, FileFormat::Binary, dir.File("ART.BIN")), 0);
  std::string bytes = testing::ReadBytes(dir.File("ART.BIN"));
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(bytes.substr(0, 6), std::string("A\x1E\xDF\x2C \x07", 6));
  EXPECT_EQ(At(document.canvas, 2, 0), (Cell{0, 0x00}));
  EXPECT_TRUE(HasLayers(document));
}

TEST(LayerSave, TheRenderersFlattenTheDocument) {
  Document document = ThreeLayers();
  FlattenDocument(document);
  EXPECT_FALSE(HasLayers(document));
  EXPECT_EQ(At(document.canvas, 1, 0), (Cell{223, 0x2C}));
}

}  // namespace
}  // namespace cellsmith
