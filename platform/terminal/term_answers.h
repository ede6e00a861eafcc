#pragma once
#include <string>

namespace platform::term {

// What the terminal said about itself when asked at the start.
struct TerminalAnswers {
  // Attributes answers owed to questions asked before these (another part of
  // the program asked and stopped waiting): they come first and are not the
  // end of these answers.
  int earlierAttributes = 0;
  bool complete = false;   // the DA1 answer came: nothing more will
  int cursorStyle = -1;    // DECSCUSR style in use; -1 not reported
  bool rgbColour = false;  // an RGB colour read back as given
  // DECRQM states of kMouseModes and kMetaModes: 0 not reported or not
  // recognised, 1 set, 2 reset, 3 permanently set, 4 permanently reset.
  int mouseModes[4]{};
  int metaModes[2]{};
  int alternateScreen = -1;  // DECRQM state of kAlternateScreenMode; -1 no answer
  // Palette entries 0-15 as the terminal reported them ("rgb:RRRR/GGGG/BBBB",
  // hex digits only); empty where it did not.
  std::string palette[16];
  int pixelMouseMode = 0;    // DECRQM state of kPixelMouseMode, as above
  bool kittyImages = false;  // the kitty graphics query was answered OK
};

// The questions, DA1 last. The Linux console gets none: it would print
// the parts of a DCS or DECRQM that it does not parse. With `askColour`
// (the program may set the 16-colour palette) the palette entries are
// asked too, so that leaving can give back each as it was. With
// `askImages` the kitty graphics query goes too (never inside tmux or
// screen, which would take it for a title: the caller knows).
std::string StartQuestions(bool askColour, bool askImages = false);

// Takes every complete answer out of `input` (bytes read since the
// questions went out) into `answers`; what is left is what the user typed
// meanwhile, and the start of an answer still arriving.
void TakeAnswers(std::string& input, TerminalAnswers& answers);

}  // namespace platform::term
