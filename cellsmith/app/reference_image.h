#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith {

// The reference picture behind the canvas: one for the editor, read from a
// PNG file and handed to the display, which alone knows how to show it; the
// session holds where it stands. Nothing of it goes into a document.

// Reads the picture at `path`; false with a message (missing, not a PNG,
// damaged, too large), the picture in hand kept then.
bool LoadReference(const std::string& path, std::string& error);

// The path of the picture in hand; "" for none.
const std::string& ReferencePath();

// Whether the display can show a picture; where it cannot, the message
// that says what it needs.
bool DisplayShowsReferences();
extern const char kReferenceNeedsText[];

// The picture in hand goes to the display, placed at the canvas's top left
// corner at the largest scale step (at most 100 %) at which its width fits
// the canvas's shown width.
void ShowReference(const Document& document, EditSession& session);
// Takes it off the display and forgets it.
void DropReference(EditSession& session);

// The scale steps, in per cent, and the next step up (+1) or down (-1)
// from `percent`, kept within them.
int NextScalePercent(int percent, int direction);

// Where the picture stands on the screen for the session's view: called at
// the end of every pass, after the paint step.
void PlaceReference(const Document& document, const EditSession& session);

// Dialogs draw blank cells of their own: while a key's command runs the
// picture shows nowhere, and the end of the pass places it again.
void LiftReference(const EditSession& session);

// A picture asked for on the command line (--reference): read before the
// display is taken, shown once the editor has started.
void SetStartReference(bool given);
void ShowStartReference(const Document& document, EditSession& session);

}  // namespace cellsmith
