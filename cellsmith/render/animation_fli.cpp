#include "cellsmith/render/animation_fli.h"

#include "cellsmith/render/fli_writer.h"

namespace cellsmith {
namespace {

std::string TooManyFrames(size_t frames) {
  return "the animation would have " + std::to_string(frames) +
         " frames, more than an FLI holds (" + std::to_string(kMostFliFrames) + ")";
}

}  // namespace

bool FramesFli(const std::vector<Canvas>& frames, const CellLook& look, int speed,
               std::vector<uint8_t>& bytes, std::string& message) {
  if (frames.empty()) {
    message = "there are no frames to write";
    return false;
  }
  if (frames.size() > size_t(kMostFliFrames)) {
    message = TooManyFrames(frames.size());
    return false;
  }
  FliEncoder fli;
  StartFli(fli, look.palette, speed);
  std::vector<uint8_t> picture(kFliPixels);
  for (const Canvas& frame : frames) {
    DrawCellPicture(frame, look, picture.data());
    AddFliFrame(fli, picture.data());
  }
  FinishFli(fli);
  bytes = std::move(fli.bytes);
  return true;
}

bool MakingFli(const Making& making, int every, const CellLook& look, int speed,
               std::vector<uint8_t>& bytes, std::string& message) {
  if (every < 1) every = 1;
  size_t frames = MakingFrameCount(making.steps.size(), every);
  if (frames > size_t(kMostFliFrames)) {
    message = TooManyFrames(frames);
    return false;
  }
  FliEncoder fli;
  StartFli(fli, look.palette, speed);
  std::vector<uint8_t> picture(kFliPixels);
  Canvas canvas = making.start;
  DrawCellPicture(canvas, look, picture.data());
  AddFliFrame(fli, picture.data());
  size_t done = 0;
  for (const MakingStep& step : making.steps) {
    ApplyStep(canvas, step);
    ++done;
    if (done % size_t(every) == 0 || done == making.steps.size()) {
      DrawCellPicture(canvas, look, picture.data());
      AddFliFrame(fli, picture.data());
    }
  }
  FinishFli(fli);
  bytes = std::move(fli.bytes);
  return true;
}

}  // namespace cellsmith
