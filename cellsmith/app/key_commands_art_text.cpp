#include "cellsmith/app/key_commands.h"
#include "cellsmith/dialogs/font_dialog.h"
#include "cellsmith/edit/art_text.h"
#include "cellsmith/edit/damage.h"
#include "cellsmith/edit/draw_tools.h"

namespace cellsmith::commands {

// Without a font yet the font dialog asks for one first; left without one,
// the tool in hand stays. Either way the Draw dialog closes: the font
// dialog has covered it.
Shown TakeArtText(KeyContext& c) {
  if (c.session.draw.artText.fontChosen || FontDialog(c.document, c.session)) {
    ChooseTool(c.session, DrawTool::kArtText);
  }
  return Shown::kCloses;
}

// A font chosen is one to write with: the tool is taken with it.
Shown OpenFontDialog(KeyContext& c) {
  if (FontDialog(c.document, c.session)) ChooseTool(c.session, DrawTool::kArtText);
  return Shown::kCloses;
}

Shown TakeBackArtLetter(KeyContext& c) {
  if (!cellsmith::TakeBackArtLetter(c.document, c.session)) {
    c.session.statusMessage = "No letter to take back here";
    MarkRefresh(c.session.damage);
  }
  return Shown::kItself;
}

Shown LeaveArtText(KeyContext& c) {
  ChooseTool(c.session, DrawTool::kType);
  return Shown::kViewport;
}

}  // namespace cellsmith::commands
