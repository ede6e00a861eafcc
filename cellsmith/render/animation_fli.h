#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/canvas.h"
#include "cellsmith/render/art_frames.h"
#include "cellsmith/render/cell_picture.h"

namespace cellsmith {

// The frames as an FLI animation, each drawn as the look says, `speed`
// 1/70 s apart (FliSpeedFor). False with a message when there are none or
// more than an FLI holds.
bool FramesFli(const std::vector<Canvas>& frames, const CellLook& look, int speed,
               std::vector<uint8_t>& bytes, std::string& message);

// The making as an FLI animation: the start, a frame after every `every`
// steps, the finished piece last (MakingFrameCount frames), each the
// flattened picture of the frame the step before it went to. The steps are
// played onto making.start. False with a message when that is more than an
// FLI holds.
bool MakingFli(Making& making, int every, const CellLook& look, int speed,
               std::vector<uint8_t>& bytes, std::string& message);

}  // namespace cellsmith
