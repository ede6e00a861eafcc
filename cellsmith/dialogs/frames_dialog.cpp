/*
 * Manages the frames of an animation from a small box over the picture: adding, removing,
 * stepping, playing and setting the rate. FramesDialog carries out one key at a time, and after a
 * command that may have touched the screen it repaints the viewport first and the box second,
 * because the viewport covers the box. Notes are printed after that, or the new box would wipe
 * them. Playing only draws; the frame in hand stays the same throughout.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "cellsmith/art/flatten.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/dialogs/canvas_size_dialog.h"
#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/input_field.h"
#include "cellsmith/dialogs/layer_dialogs.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/scan_codes.h"
#include "platform/text/timer.h"

namespace cellsmith {
namespace {

constexpr int kBoxX = 22;
constexpr int kBoxY = 5;
constexpr int kBoxW = 38;
constexpr int kBoxH = 11;
constexpr int kLeft = kBoxX + 4;
constexpr int kWidth = kBoxW - 8;
constexpr int kFrameRow = kBoxY + 3;
constexpr int kRateRow = kFrameRow + 1;
// Six columns on, just past "Rate: ", so the field opens where DrawBox prints the number.
constexpr int kRateColumn = kLeft + 6;
constexpr int kHelpRow = kRateRow + 2;
constexpr int kNoteRow = kHelpRow + 2;
// While playing, keys are looked for at least this often.
constexpr int64_t kLongestPauseMicros = 20000;

const Key kDelKey = platform::ExtendedKey(platform::ScanCode::Del);

std::string Padded(std::string text, int width) {
  // Cutting comes before padding, so the result is exactly width characters and covers a longer
  // text printed there earlier.
  text = text.substr(0, size_t(width));
  text.resize(size_t(width), ' ');
  return text;
}

void PrintNote(const std::string& note) { PrintAt(kNoteRow, kLeft, Padded(note, kWidth), 10, 0); }

void DrawBox(const Document& document) {
  DrawDialogFrame(kBoxX, kBoxY, "Frames:", "Alt+A", kBoxW, kBoxH);
  std::string frame = "Frame " + std::to_string(document.stack.frameInHand + 1) + " of " +
                      std::to_string(FrameCount(document));
  PrintAt(kFrameRow, kLeft, Padded(frame, kWidth), 10, 0);
  PrintAt(kRateRow, kLeft,
          Padded("Rate: " + std::to_string(document.stack.frameRate) + " a second", kWidth), 2, 0);
  PrintAt(kHelpRow, kLeft, "N new  Del remove  Left/Right", 2, 0);
  PrintAt(kHelpRow + 1, kLeft, "Enter take  P play  F rate", 2, 0);
}

void ShowFrame(Document& document, const EditSession& session, int frame) {
  TakeCelInHand(document, document.stack.layerInHand, frame);
  RepaintViewport(document, session);
}

// Each frame stays on the screen for its share of a second by the
// platform's clock, keys looked for meanwhile. The frames are drawn from
// their cels as they are: none is taken in hand.
void Play(const Document& document, const EditSession& session) {
  const Viewport& view = session.viewport;
  int frames = FrameCount(document);
  // At 10 frames a second each frame gets 100000 microseconds. The lower bound of 1 keeps a rate
  // of 0 from dividing by zero.
  int64_t frameMicros = 1000000 / std::max(1, document.stack.frameRate);
  int64_t next = platform::NowMicros();
  Canvas picture;
  for (int frame = document.stack.frameInHand;; frame = (frame + 1) % frames) {
    // Flattens just the lines the viewport shows; the canvas is declared outside the loop and
    // filled again for each frame.
    FlattenFrameLines(document, frame, view.topLine, view.topLine + view.lastRow, picture);
    RedrawViewport(picture, view.topLine, view.lastRow, view.leftColumn);
    // The deadline moves on from the last deadline, not from the present time, so the time spent
    // drawing counts as part of the frame's share and does not slow the rate.
    next += frameMicros;
    bool stopped = false;
    while (!stopped && platform::NowMicros() < next) {
      // Sleeps to the deadline or for 20 ms, whichever is sooner. A frame of 100 ms therefore
      // looks for a key about five times.
      platform::PauseUntilMicros(std::min(next, platform::NowMicros() + kLongestPauseMicros));
      stopped = !PollKey().empty();
    }
    // Looks once more because the loop above does not run at all when drawing has overrun the
    // deadline; without this a key could not stop a slow animation.
    if (stopped || !PollKey().empty()) break;
  }
}

// What the user is told of the rate typed; empty when it was taken.
std::string AskRate(Document& document) {
  PrintAt(kRateRow, kLeft, Padded("Rate:", kWidth), 2, 0);
  std::string typed = InputField(kRateColumn, kRateRow, kFieldGlyph, 2, "", 10, 0, 15, 0,
                                 std::to_string(document.stack.frameRate));
  if (typed == kEscText) return "";
  int rate = SizeValue(typed, kSlowestFrameRate, kFastestFrameRate);
  // A negative value means the text was refused; the document keeps its rate and the caller shows
  // this sentence as a note.
  if (rate < 0) return "The rate is 1 to 70 a second";
  SetFrameRate(document, rate);
  return "";
}

}  // namespace

void FramesDialog(Document& document, EditSession& session) {
  int opened = document.stack.frameInHand;
  DrawBox(document);
  for (;;) {
    Key key = UpperCaseKey(WaitForKey());
    if (key == kEnterKey) break;
    if (key == kEscKey) {
      ShowFrame(document, session, opened);
      break;
    }
    std::string note;
    if (key == "N") {
      AddFrameAfter(document);
    } else if (key == kDelKey) {
      if (!DeleteFrameInHand(document)) note = "The last frame stays";
    } else if (key == kLeftKey || key == kRightKey) {
      int by = key == kLeftKey ? -1 : 1;
      int frame = document.stack.frameInHand + by;
      // Stepping does not wrap: past either end the key is dropped and nothing is redrawn.
      if (frame < 0 || frame >= FrameCount(document)) continue;
      TakeCelInHand(document, document.stack.layerInHand, frame);
    } else if (key == "P") {
      if (FrameCount(document) < 2) {
        PrintNote("One frame: nothing to play");
        continue;
      }
      // Playing paints over the box and ends on an arbitrary frame, so it goes on to the repaint
      // below, which brings back the frame in hand.
      Play(document, session);
    } else if (key == "F") {
      note = AskRate(document);
    } else {
      continue;
    }
    RepaintViewport(document, session);
    DrawBox(document);
    if (!note.empty()) PrintNote(note);
  }
  RepaintViewport(document, session);
}

}  // namespace cellsmith
