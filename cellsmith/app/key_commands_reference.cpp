/*
 * Carries out the keys that place a PNG picture behind the canvas. OpenReference has a picture
 * read if none is shown, then sets reference.adjusting, and from then on ModesInHand hands out the
 * picture's keys alone. The move, strength and scale commands change the session's reference in
 * place, and ReferenceDone clears the flag so the canvas's keys count again.
 */
#include <string>

#include "cellsmith/app/key_commands.h"
#include "cellsmith/app/reference_image.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/dialogs/input_field.h"
#include "cellsmith/dialogs/reference_dialog.h"

namespace cellsmith::commands {
namespace {

// The key rows' descriptions say 10 % too, so both change together.
constexpr int kStrengthStep = 10;
constexpr char kAdjustingText[] =
    "Picture: arrows move, + - scale, PgUp PgDn strength, O another, Del off, Enter done";

// Asks until a picture is read or the person gives up; true once one is.
bool AskForPicture(KeyContext& c) {
  // A failed read comes round again with the path last given and the note, so a typing slip can be
  // mended.
  std::string path = ReferencePath();
  std::string note;
  for (;;) {
    path = ReferenceDialog(c.document, c.session, path, note);
    if (path == kEscText || path.empty()) return false;
    if (LoadReference(path, note)) return true;
  }
}

Shown Moved(KeyContext& c, int columns, int lines) {
  c.session.reference.column += columns;
  c.session.reference.line += lines;
  return Shown::kItself;
}

Shown Strength(KeyContext& c, int step) {
  int& strength = c.session.reference.strengthPercent;
  // Held to 0...100: 95 and a step up gives 100, not 105.
  strength = std::min(100, std::max(0, strength + step));
  c.session.statusMessage = "Picture strength " + std::to_string(strength) + " %";
  return Shown::kItself;
}

Shown Scaled(KeyContext& c, int direction) {
  int& scale = c.session.reference.scalePercent;
  scale = NextScalePercent(scale, direction);
  c.session.statusMessage = "Picture scale " + std::to_string(scale) + " %";
  return Shown::kItself;
}

}  // namespace

// The display is asked first: a picture it cannot show is not asked for.
Shown OpenReference(KeyContext& c) {
  ReferenceView& view = c.session.reference;
  if (!DisplayShowsReferences()) {
    c.session.statusMessage = kReferenceNeedsText;
    return Shown::kItself;
  }
  // A picture already shown is kept; the key then just takes its keys in hand again.
  if (!view.shown) {
    if (!AskForPicture(c)) return Shown::kItself;
    ShowReference(c.document, c.session);
  }
  view.adjusting = true;
  c.session.statusMessage = kAdjustingText;
  return Shown::kItself;
}

Shown ReferenceUp(KeyContext& c) { return Moved(c, 0, -1); }
Shown ReferenceDown(KeyContext& c) { return Moved(c, 0, 1); }
Shown ReferenceLeft(KeyContext& c) { return Moved(c, -1, 0); }
Shown ReferenceRight(KeyContext& c) { return Moved(c, 1, 0); }
Shown ReferenceLarger(KeyContext& c) { return Scaled(c, 1); }
Shown ReferenceSmaller(KeyContext& c) { return Scaled(c, -1); }
Shown ReferenceStronger(KeyContext& c) { return Strength(c, kStrengthStep); }
Shown ReferenceWeaker(KeyContext& c) { return Strength(c, -kStrengthStep); }

Shown ReferenceAnother(KeyContext& c) {
  // Giving up leaves the picture as it was, and its keys stay in hand.
  if (AskForPicture(c)) ShowReference(c.document, c.session);
  c.session.statusMessage = kAdjustingText;
  return Shown::kItself;
}

Shown ReferenceOff(KeyContext& c) {
  DropReference(c.session);
  return Shown::kViewport;
}

Shown ReferenceDone(KeyContext& c) {
  c.session.reference.adjusting = false;
  return Shown::kItself;
}

}  // namespace cellsmith::commands
