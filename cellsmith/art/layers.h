#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/canvas.h"

namespace cellsmith {

// A layer's cell of character 0 on attribute 0 lets the layers below show.
constexpr uint8_t kClearCharacter = 0;
constexpr uint8_t kClearAttribute = 0;

struct Layer {
  std::string name;
  bool visible = true;
};

// One cel per layer, in the layers' order, bottom first.
struct Frame {
  std::vector<Canvas> cels;
};

// A flat document has no layers and no frames: its canvas is its one cel.
// Otherwise the cel in hand (frames[frameInHand].cels[layerInHand]) lives in
// the document's canvas while it is in hand, and its slot holds an empty
// Canvas.
struct LayerStack {
  std::vector<Layer> layers;
  std::vector<Frame> frames;
  int layerInHand = 0;
  int frameInHand = 0;
  int frameRate = 10;  // frames a second, 1-70
};

}  // namespace cellsmith
