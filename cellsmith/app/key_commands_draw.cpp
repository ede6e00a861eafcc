#include <cstring>
#include <string>

#include "cellsmith/app/key_commands.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/dialogs/glyph_table.h"
#include "cellsmith/edit/draw_pen.h"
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

// A size stays in the Draw dialog, which shows it.
Shown Size(KeyContext& c, int size) {
  c.session.draw.brushSize = int16_t(size);
  return Shown::kItself;
}

// The first key a key file or the defaults give the command in the Draw
// dialog that the dialog's lookup brings to it (a later binding of the
// same key may have taken it).
std::string FirstKeyName(const KeyMap& keys, const char* command) {
  for (const KeyRow& row : keys.rows) {
    if (row.mode != KeyMode::kDrawDialog || row.key.empty() ||
        std::strcmp(row.name, command) != 0) {
      continue;
    }
    if (FindKeyRow(keys, KeyMode::kDrawDialog, row.key) == &row) return KeyName(row.key);
  }
  return "";
}

}  // namespace

Shown OpenDrawDialog(KeyContext& c) {
  DrawDialog(
      c.document, c.session,
      [&c](const Key& key) {
        const KeyRow* row = FindKeyRow(c.keys, KeyMode::kDrawDialog, key);
        if (row == nullptr) return DialogKeyOutcome::kNone;
        return row->command(c) == Shown::kCloses ? DialogKeyOutcome::kCloses
                                                 : DialogKeyOutcome::kStays;
      },
      [&c](const char* command) { return FirstKeyName(c.keys, command); });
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

// Down, the pen closes the Draw dialog so that the cursor keys draw at
// once.
Shown TogglePen(KeyContext& c) {
  cellsmith::TogglePen(c.document, c.session);
  return Shown::kCloses;
}

Shown OpenGlyphTable(KeyContext& c) {
  GlyphTable(c.document, c.session);
  return Shown::kCloses;
}

Shown BrushSize1(KeyContext& c) { return Size(c, 1); }
Shown BrushSize2(KeyContext& c) { return Size(c, 2); }
Shown BrushSize3(KeyContext& c) { return Size(c, 3); }
Shown BrushSize4(KeyContext& c) { return Size(c, 4); }
Shown BrushSize5(KeyContext& c) { return Size(c, 5); }
Shown BrushSize6(KeyContext& c) { return Size(c, 6); }
Shown BrushSize7(KeyContext& c) { return Size(c, 7); }
Shown BrushSize8(KeyContext& c) { return Size(c, 8); }
Shown BrushSize9(KeyContext& c) { return Size(c, 9); }

}  // namespace cellsmith::commands
