/*
 * Holds the editor's one reference picture and tells the display where to draw it. LoadReference
 * decodes a file into the shared gPicture, ShowReference gives the display a pointer to it and
 * sets the session's view, and PlaceReference turns that view into screen coordinates. A picture
 * must be loaded before it is shown, and the display's pointer is withdrawn before gPicture
 * changes.
 */
#include "cellsmith/app/reference_image.h"

#include <algorithm>
#include <iterator>

#include "cellsmith/edit/damage.h"
#include "platform/picture/png_read.h"
#include "platform/text/reference_image.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

// Ascending order matters: NextScalePercent searches the steps by halves, and ShowReference keeps
// the last one that fits.
constexpr int kScalePercents[] = {10, 15, 20, 25, 33, 50, 67, 75, 100, 150, 200, 300, 400};
constexpr int kCellPixels = 8;  // across a cell of the text mode

// The editor's picture; the display keeps a pointer to it while shown.
platform::ReferencePicture gPicture;
std::string gPath;
bool gStartGiven = false;

}  // namespace

const char kReferenceNeedsText[] =
    "A picture to draw over needs the window (--window) or kitty's graphics";

bool LoadReference(const std::string& path, std::string& error) {
  // Decoded into a local, so a failed read leaves gPicture and gPath untouched.
  platform::ReferencePicture picture;
  if (!platform::ReadPngFile(path, picture.width, picture.height, picture.rgb, picture.png,
                             error)) {
    return false;
  }
  // The display may hold the old one: it lets go before it is replaced.
  platform::SetReferencePicture(nullptr);
  gPicture = std::move(picture);
  gPath = path;
  return true;
}

const std::string& ReferencePath() { return gPath; }

bool DisplayShowsReferences() {
  return platform::ReferenceShowingNow() != platform::ReferenceShowing::kNone;
}

void ShowReference(const Document& document, EditSession& session) {
  ReferenceView& view = session.reference;
  int shownWidth = std::min<int>(document.canvas.columns, platform::ScreenColumns()) * kCellPixels;
  // The smallest step stands when even 10 % is too wide. With 80 columns shown, 640 pixels, a
  // picture 1,000 wide gets 50 %: 500 fits, 670 at 67 % does not.
  view.scalePercent = kScalePercents[0];
  for (int percent : kScalePercents) {
    if (percent <= 100 && int64_t(gPicture.width) * percent / 100 <= shownWidth) {
      view.scalePercent = percent;
    }
  }
  view.shown = true;
  view.column = 0;
  view.line = 0;
  platform::SetReferencePicture(&gPicture);
  PlaceReference(document, session);
}

void DropReference(EditSession& session) {
  platform::SetReferencePicture(nullptr);
  // With shown off, later PlaceReference and LiftReference calls do nothing.
  session.reference.shown = false;
  session.reference.adjusting = false;
  gPicture = platform::ReferencePicture{};
  gPath.clear();
}

int NextScalePercent(int percent, int direction) {
  const int* at = std::lower_bound(std::begin(kScalePercents), std::end(kScalePercents), percent);
  int index = int(at - std::begin(kScalePercents)) + (direction > 0 ? 1 : -1);
  // A percent between two steps goes to the lower one on the way down.
  if (direction < 0 && at != std::end(kScalePercents) && *at != percent) ++index;
  index = std::clamp(index, 0, int(std::size(kScalePercents)) - 1);
  return kScalePercents[index];
}

void PlaceReference(const Document& document, const EditSession& session) {
  const ReferenceView& view = session.reference;
  if (!view.shown) return;
  const Viewport& viewport = session.viewport;
  platform::ReferencePlacement placement;
  // Canvas to screen: a picture at column 0 in a view scrolled to column 10 starts at -10, left of
  // the screen's edge.
  placement.column = view.column - viewport.leftColumn;
  placement.row = view.line - viewport.topLine;
  placement.scalePercent = view.scalePercent;
  placement.strengthPercent = view.strengthPercent;
  placement.areaColumns = std::max(
      0, std::min(document.canvas.columns - viewport.leftColumn, platform::ScreenColumns()));
  placement.areaRows = std::min(viewport.lastRow + 1, document.canvas.lines - viewport.topLine);
  platform::PlaceReferencePicture(placement);
}

void LiftReference(const EditSession& session) {
  // The session's shown flag stays set, so the next PlaceReference brings the picture back.
  if (session.reference.shown) platform::PlaceReferencePicture(platform::ReferencePlacement{});
}

void SetStartReference(bool given) { gStartGiven = given; }

void ShowStartReference(const Document& document, EditSession& session) {
  if (!gStartGiven) return;
  // Cleared before the display is checked, so the picture or the message comes once per request.
  gStartGiven = false;
  if (!DisplayShowsReferences()) {
    session.statusMessage = kReferenceNeedsText;
    MarkRefresh(session.damage);
    return;
  }
  ShowReference(document, session);
}

}  // namespace cellsmith
