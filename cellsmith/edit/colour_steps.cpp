/*
 * Joins the session's split colour fields into one number, steps it and splits it again, marking a
 * refresh each time.
 */
#include "cellsmith/edit/colour_steps.h"

namespace cellsmith {
namespace {

constexpr int16_t kBright = 8;
constexpr int16_t kBrightBackground = 128;

// The second remainder brings negatives back in range: 0 stepped by -1 of 16 gives 15.
int Wrapped(int value, int by, int count) { return ((value + by) % count + count) % count; }

}  // namespace

void StepForeground(EditSession& session, int by) {
  int colour = Wrapped(session.foreground + session.bright, by, 16);
  session.foreground = int16_t(colour & 7);
  session.bright = int16_t(colour & kBright);
  MarkRefresh(session.damage);
}

void StepBackground(const Document& document, EditSession& session, int by) {
  if (document.iceColor == 0) {
    session.background = int16_t(Wrapped(session.background, by, 8));
  } else {
    int colour = session.background + (session.blink != 0 ? kBright : 0);
    // Background 7 without blink steps to 8, stored as background 0 with blink 128.
    colour = Wrapped(colour, by, 16);
    session.background = int16_t(colour & 7);
    session.blink = (colour & kBright) != 0 ? kBrightBackground : 0;
  }
  MarkRefresh(session.damage);
}

}  // namespace cellsmith
