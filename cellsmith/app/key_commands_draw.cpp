#include "cellsmith/app/key_commands.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/edit/draw_tools.h"

namespace cellsmith::commands {
namespace {

// A tool taken closes the Draw dialog; from the canvas the view is drawn
// again, as a shape begun goes with the old tool.
Shown Take(KeyContext& c, DrawTool tool) {
  ChooseTool(c.session, tool);
  return Shown::kCloses;
}

Shown Toggle(KeyContext& c, int16_t DrawState::*flag) {
  ToggleDrawSwitch(c.session, flag);
  return Shown::kViewport;
}

}  // namespace

Shown OpenDrawDialog(KeyContext& c) {
  DrawDialog(c.document, c.session, [&c](const Key& key) {
    const KeyRow* row = FindKeyRow(c.keys, KeyMode::kDrawDialog, key);
    if (row == nullptr) return DialogKeyOutcome::kNone;
    return row->command(c) == Shown::kCloses ? DialogKeyOutcome::kCloses : DialogKeyOutcome::kStays;
  });
  return Shown::kItself;
}

Shown TakeType(KeyContext& c) { return Take(c, DrawTool::kType); }
Shown TakeBrush(KeyContext& c) { return Take(c, DrawTool::kBrush); }
Shown TakeShade(KeyContext& c) { return Take(c, DrawTool::kShade); }
Shown TakeLine(KeyContext& c) { return Take(c, DrawTool::kLine); }
Shown TakeRectangle(KeyContext& c) { return Take(c, DrawTool::kRectangle); }
Shown TakeEllipse(KeyContext& c) { return Take(c, DrawTool::kEllipse); }
Shown TakeFill(KeyContext& c) { return Take(c, DrawTool::kFill); }
Shown TakePick(KeyContext& c) { return Take(c, DrawTool::kPick); }

Shown ToggleHalfBlocks(KeyContext& c) { return Toggle(c, &DrawState::halfBlocks); }
Shown ToggleFilledShapes(KeyContext& c) { return Toggle(c, &DrawState::filledShapes); }
Shown ToggleMirror(KeyContext& c) { return Toggle(c, &DrawState::mirror); }

Shown ApplyTool(KeyContext& c) {
  ApplyToolAtCursor(c.document, c.session);
  return Shown::kViewport;
}

// Without a shape begun Esc is the canvas's: it types its character.
Shown DropShape(KeyContext& c) {
  return cellsmith::DropShape(c.session) ? Shown::kViewport : Shown::kPassOn;
}

// With another tool Backspace is the canvas's.
Shown ShadeDown(KeyContext& c) {
  return ShadeDownAtCursor(c.document, c.session) ? Shown::kViewport : Shown::kPassOn;
}

}  // namespace cellsmith::commands
