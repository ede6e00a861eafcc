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

// Each line's key is the first the key map gives its command in the
// dialog; the letter here stands where the map gives none.
struct ToolItem {
  const char* command;
  const char* letter;
  const char* name;
  DrawTool tool;
};

constexpr ToolItem kTools[] = {
    {"type", "T", "Type", DrawTool::kType},
    {"brush", "B", "Brush", DrawTool::kBrush},
    {"shade", "S", "Shade", DrawTool::kShade},
    {"line", "L", "Line", DrawTool::kLine},
    {"rectangle", "R", "Rectangle", DrawTool::kRectangle},
    {"ellipse", "E", "Ellipse", DrawTool::kEllipse},
    {"fill", "F", "Fill", DrawTool::kFill},
    {"pick", "P", "Pick colour", DrawTool::kPick},
};

struct SwitchItem {
  const char* command;
  const char* letter;
  const char* name;
  // A pointer to member, so the same entry serves to print the flag and to flip it.
  int16_t DrawState::*flag;
};

constexpr SwitchItem kSwitches[] = {
    {"half-blocks", "H", "Half blocks", &DrawState::halfBlocks},
    {"filled-shapes", "N", "Filled shapes", &DrawState::filledShapes},
    {"mirror", "M", "Mirror", &DrawState::mirror},
};

// Under the switches: the pen, the brush's size and its glyph, each with
// its value where the switches have theirs; then Art text and its font, so
// the lines above keep their rows. The nine sizes share one line.
constexpr const char* kSizeLabel = "1-9 Brush size   : ";
constexpr int kBrushItems = 3;
constexpr int kArtTextItems = 2;
constexpr int kItems = int(std::size(kTools) + std::size(kSwitches)) + kBrushItems + kArtTextItems;
// A line ends inside the frame's right bevel; a value line's name ends
// where its ": " begins.
constexpr size_t kLineWidth = 22;
constexpr size_t kNameWidth = 17;
// The font's name, as long as a TheDraw font's name can be, fits the frame.
constexpr const char* kFontName = "Font: ";

// The key, then the name from the fourth column, or one space after a
// longer key; a name that no longer fits is cut.
std::string Label(const DialogKeyNames& keyNames, const char* command, const char* letter,
                  const char* name, size_t width) {
  std::string key = keyNames ? keyNames(command) : "";
  if (key.empty()) key = letter;
  std::string text = key + std::string(key.size() < 3 ? 3 - key.size() : 1, ' ') + name;
  if (text.size() > width) text.resize(width);
  return text;
}

std::string ValueLabel(const DialogKeyNames& keyNames, const char* command, const char* letter,
                       const char* name) {
  // A space before the ": " even where the name is cut.
  std::string text = Label(keyNames, command, letter, name, kNameWidth - 1);
  text.resize(kNameWidth, ' ');
  return text + ": ";
}

// Right-aligned in the three places the switches' ON and OFF take.
std::string ValueText(const std::string& value) {
  return std::string(3 - value.size(), ' ') + value;
}

// The tool in use stands out as the highlighted item of the other dialogs
// does.
void DrawItems(const DrawState& draw, const DialogKeyNames& keyNames) {
  HidePointer();
  int row = kFirstItemRow;
  for (const ToolItem& item : kTools) {
    SetTextColour(item.tool == draw.tool ? 10 : 2);
    PlaceTextCursor(row++, kItemColumn);
    PrintText(Label(keyNames, item.command, item.letter, item.name, kLineWidth));
  }
  SetTextColour(2);
  for (const SwitchItem& item : kSwitches) {
    PlaceTextCursor(row++, kItemColumn);
    PrintText(ValueLabel(keyNames, item.command, item.letter, item.name) +
              OnOffText(draw.*item.flag));
  }
  PlaceTextCursor(row++, kItemColumn);
  PrintText(ValueLabel(keyNames, "pen", "D", "Pen down") + OnOffText(draw.penDown));
  PlaceTextCursor(row++, kItemColumn);
  PrintText(kSizeLabel + ValueText(std::to_string(draw.brushSize)));
  PlaceTextCursor(row++, kItemColumn);
  PrintText(ValueLabel(keyNames, "glyphs", "G", "Brush glyph") +
            ValueText(std::string(1, char(draw.brushCharacter))));
  SetTextColour(draw.tool == DrawTool::kArtText ? 10 : 2);
  PlaceTextCursor(row++, kItemColumn);
  PrintText(Label(keyNames, "art-text", "A", "Art text", kLineWidth));
  SetTextColour(2);
  PlaceTextCursor(row++, kItemColumn);
  std::string font = draw.artText.fontChosen ? draw.artText.font.name : std::string("...");
  PrintText(Label(keyNames, "font", "O", (kFontName + font).c_str(), kLineWidth));
  ShowPointer();
}

}  // namespace

void DrawDialog(Document& document, EditSession& session, const DialogKeys& keys,
                const DialogKeyNames& keyNames) {
  DrawDialogFrame(kLeft, kTop, "Draw:", "Alt+D", kWidth, kItems + 6);
  for (bool open = true; open;) {
    DrawItems(session.draw, keyNames);
    Key key = WaitForKey();
    if (key == kEscKey || key == kEnterKey) break;
    open = keys(key) != DialogKeyOutcome::kCloses;
  }
  RepaintViewport(document, session);
}

}  // namespace cellsmith
