#pragma once
#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"

// What the benchmarks that drive the editor's own workspace share.
namespace editor_bench {

inline cellsmith::Document& Doc() {
  return cellsmith::DocumentInHand(cellsmith::EditorWorkspace());
}
inline cellsmith::EditSession& Session() { return cellsmith::EditorWorkspace().session; }

// A scripted display whose script never runs out: the benchmark, not a
// script, gives the editor its work.
inline platform::headless::Options NeverEnds() {
  platform::headless::Options options;
  options.idlePollsAfterEnd = -1;
  return options;
}

}  // namespace editor_bench
