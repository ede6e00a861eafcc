#include <cctype>
#include <string>

#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/keys.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/status_line.h"
#include "cellsmith/screen/viewport.h"

namespace cellsmith {
namespace {

constexpr int kLeft = 27;  // 1-based, as the console counts
constexpr int kTop = 4;
constexpr int kWidth = 28;
constexpr int kFirstItemRow = kTop + 4;
constexpr int kItemColumn = kLeft + 4;

struct ToolItem {
  char letter;
  const char* label;
  DrawTool tool;
};

constexpr ToolItem kTools[] = {
    {'T', "T  Type", DrawTool::kType},           {'B', "B  Brush", DrawTool::kBrush},
    {'S', "S  Shade", DrawTool::kShade},         {'L', "L  Line", DrawTool::kLine},
    {'R', "R  Rectangle", DrawTool::kRectangle}, {'E', "E  Ellipse", DrawTool::kEllipse},
    {'F', "F  Fill", DrawTool::kFill},           {'P', "P  Pick colour", DrawTool::kPick},
};

struct SwitchItem {
  char letter;
  const char* label;
  int16_t DrawState::*flag;
};

constexpr SwitchItem kSwitches[] = {
    {'H', "H  Half blocks   : ", &DrawState::halfBlocks},
    {'N', "N  Filled shapes : ", &DrawState::filledShapes},
    {'M', "M  Mirror        : ", &DrawState::mirror},
};

constexpr int kItems = int(std::size(kTools) + std::size(kSwitches));

// The tool in use stands out as the highlighted item of the other dialogs
// does.
void DrawItems(const DrawState& draw) {
  HidePointer();
  int row = kFirstItemRow;
  for (const ToolItem& item : kTools) {
    SetTextColour(item.tool == draw.tool ? 10 : 2);
    PlaceTextCursor(row++, kItemColumn);
    PrintText(item.label);
  }
  SetTextColour(2);
  for (const SwitchItem& item : kSwitches) {
    PlaceTextCursor(row++, kItemColumn);
    PrintText(item.label + OnOffText(draw.*item.flag));
  }
  ShowPointer();
}

}  // namespace

void DrawDialog(Document& document, EditSession& session) {
  DrawDialogFrame(kLeft, kTop, "Draw:", "Alt+D", kWidth, kItems + 6);
  DrawState& draw = session.draw;
  for (bool open = true; open;) {
    DrawItems(draw);
    Key key = WaitForKey();
    if (key == kEscKey || key == kEnterKey) break;
    if (key.size() != 1) continue;
    char letter = char(std::toupper(uint8_t(key[0])));
    for (const ToolItem& item : kTools) {
      if (item.letter != letter) continue;
      ChooseTool(session, item.tool);
      open = false;
    }
    for (const SwitchItem& item : kSwitches) {
      if (item.letter != letter) continue;
      draw.*item.flag = int16_t(~(draw.*item.flag));
      // A shape begun on the other grid has its first point there.
      draw.shapeStarted = false;
    }
  }
  RepaintViewport(document, session);
}

}  // namespace cellsmith
