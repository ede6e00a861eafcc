#include "cellsmith/app/key_commands.h"
#include "cellsmith/dialogs/layer_dialogs.h"
#include "cellsmith/edit/damage.h"

namespace cellsmith::commands {

// The dialogs leave the picture painted; the status line's layer and frame
// fields follow at the pass's refresh.
Shown OpenLayersDialog(KeyContext& c) {
  LayersDialog(c.document, c.session);
  MarkRefresh(c.session.damage);
  return Shown::kItself;
}

Shown OpenFramesDialog(KeyContext& c) {
  FramesDialog(c.document, c.session);
  MarkRefresh(c.session.damage);
  return Shown::kItself;
}

}  // namespace cellsmith::commands
