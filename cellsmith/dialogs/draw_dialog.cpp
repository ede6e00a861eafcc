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
// Wide enough that the longest switch line with "OFF" ends inside the
// frame's right bevel.
constexpr int kWidth = 29;
constexpr int kFirstItemRow = kTop + 4;
constexpr int kItemColumn = kLeft + 4;

// The letters are the key map's; these are the dialog's lines.
struct ToolItem {
  const char* label;
  DrawTool tool;
};

constexpr ToolItem kTools[] = {
    {"T  Type", DrawTool::kType},           {"B  Brush", DrawTool::kBrush},
    {"S  Shade", DrawTool::kShade},         {"L  Line", DrawTool::kLine},
    {"R  Rectangle", DrawTool::kRectangle}, {"E  Ellipse", DrawTool::kEllipse},
    {"F  Fill", DrawTool::kFill},           {"P  Pick colour", DrawTool::kPick},
};

struct SwitchItem {
  const char* label;
  int16_t DrawState::*flag;
};

constexpr SwitchItem kSwitches[] = {
    {"H  Half blocks   : ", &DrawState::halfBlocks},
    {"N  Filled shapes : ", &DrawState::filledShapes},
    {"M  Mirror        : ", &DrawState::mirror},
};

// Under the switches: the pen, the brush's size and its glyph, each with
// its value where the switches have theirs; then Art text and its font, so
// the lines above keep their rows.
constexpr const char* kPenLabel = "D  Pen down      : ";
constexpr const char* kSizeLabel = "1-9 Brush size   : ";
constexpr const char* kGlyphLabel = "G  Brush glyph   : ";
constexpr int kBrushItems = 3;
constexpr int kArtTextItems = 2;
constexpr int kItems = int(std::size(kTools) + std::size(kSwitches)) + kBrushItems + kArtTextItems;
// The font's name, as long as a TheDraw font's name can be, fits the frame.
constexpr const char* kFontLabel = "O  Font: ";

// Right-aligned in the three places the switches' ON and OFF take.
std::string ValueText(const std::string& value) {
  return std::string(3 - value.size(), ' ') + value;
}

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
  PlaceTextCursor(row++, kItemColumn);
  PrintText(kPenLabel + OnOffText(draw.penDown));
  PlaceTextCursor(row++, kItemColumn);
  PrintText(kSizeLabel + ValueText(std::to_string(draw.brushSize)));
  PlaceTextCursor(row++, kItemColumn);
  PrintText(kGlyphLabel + ValueText(std::string(1, char(draw.brushCharacter))));
  SetTextColour(draw.tool == DrawTool::kArtText ? 10 : 2);
  PlaceTextCursor(row++, kItemColumn);
  PrintText("A  Art text");
  SetTextColour(2);
  PlaceTextCursor(row++, kItemColumn);
  PrintText(kFontLabel + (draw.artText.fontChosen ? draw.artText.font.name : std::string("...")));
  ShowPointer();
}

}  // namespace

void DrawDialog(Document& document, EditSession& session, const DialogKeys& keys) {
  DrawDialogFrame(kLeft, kTop, "Draw:", "Alt+D", kWidth, kItems + 6);
  for (bool open = true; open;) {
    DrawItems(session.draw);
    Key key = WaitForKey();
    if (key == kEscKey || key == kEnterKey) break;
    open = keys(key) != DialogKeyOutcome::kCloses;
  }
  RepaintViewport(document, session);
}

}  // namespace cellsmith
