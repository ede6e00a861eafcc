/*
 * Forwards each reference picture call straight to the backend in use and keeps no picture or
 * placement of its own here.
 */
#include "platform/text/reference_image.h"

#include "platform/text/backend.h"

namespace platform {

ReferenceShowing ReferenceShowingNow() { return CurrentBackend().ReferenceShowingNow(); }

void SetReferencePicture(const ReferencePicture* picture) {
  CurrentBackend().SetReferencePicture(picture);
}

void PlaceReferencePicture(const ReferencePlacement& placement) {
  CurrentBackend().PlaceReferencePicture(placement);
}

}  // namespace platform
