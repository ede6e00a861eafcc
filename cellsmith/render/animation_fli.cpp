/*
 * Draws canvases as pictures and packs them into an FLI held in memory, either from finished
 * frames or by replaying a making step by step. Both ways check the frame count before encoding
 * starts, then run StartFli, one AddFliFrame per picture and FinishFli, in that order. The
 * caller's bytes are replaced only on success.
 */
#include "cellsmith/render/animation_fli.h"

#include "cellsmith/art/flatten.h"
#include "cellsmith/art/layer_ops.h"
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

bool MakingFli(Making& making, int every, const CellLook& look, int speed,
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
  Document& cels = making.start;
  // Only the lines a picture shows are composed.
  Canvas shown;
  // The frame being shown, starting with the one in hand and then following the steps.
  int frame = HasLayers(cels) ? cels.stack.frameInHand : 0;
  auto add = [&] {
    FlattenFrameLines(cels, frame, 0, kPictureLines - 1, shown);
    DrawCellPicture(shown, look, picture.data());
    AddFliFrame(fli, picture.data());
  };
  add();
  size_t done = 0;
  for (const MakingStep& step : making.steps) {
    ApplyStep(cels, step);
    // A step naming a frame the document lacks leaves the picture on the frame shown before.
    if (step.frame >= 0 && step.frame < FrameCount(cels)) frame = step.frame;
    ++done;
    // The second test adds the finished piece when the steps don't divide evenly. Ten steps with
    // every at 4 give pictures at the start and after steps 4, 8 and 10, the four that
    // MakingFrameCount promises.
    if (done % size_t(every) == 0 || done == making.steps.size()) add();
  }
  FinishFli(fli);
  bytes = std::move(fli.bytes);
  return true;
}

}  // namespace cellsmith
