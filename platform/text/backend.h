#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/clipboard.h"
#include "platform/text/reference_image.h"
#include "platform/text/shell.h"
#include "platform/text/text_screen.h"

namespace platform {

// What a backend shows: visible screen memory, the bit-7 mode, the text
// cursor and the mouse pointer.
struct Frame {
  const uint8_t* cells;  // visible rows only: rows x columns cells, row after row
  // The text mode's size; a frame made without one is the power-on mode's.
  int columns = kScreenColumns;
  int rows = kScreenRows;
  bool blinkMode;  // bit 7 blinks (true) or brightens the background
  TextCursor cursor;
  bool cursorShown;
  bool pointerShown;
  int pointerColumn;
  int pointerRow;
  // The loaded font (256 glyphs of fontHeight rows) and palette (16 x 6-bit
  // RGB); null for the built-in ones. lookVersion changes with either.
  const uint8_t* font;
  int fontHeight;
  const uint8_t* palette;
  uint32_t lookVersion;
};

// Brings the platform's text-mode state to a user. Exactly one is installed;
// programs never talk to it directly.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void Present(const Frame& frame) = 0;
  // Delivers pending input through PushKey and MouseReport. May wait up to
  // waitMs when nothing is pending.
  virtual void PumpInput(int waitMs) = 0;
  virtual void Sleep(int milliseconds) = 0;
  // Sleeps until NowMicros() reads at least micros. Backends on real time end
  // at that moment itself and keep taking input meanwhile; this one sleeps
  // whole milliseconds.
  virtual void SleepUntil(int64_t micros);
  virtual int64_t NowMicros() = 0;
  virtual ShellOutcome RunShell() = 0;
  // The desktop's clipboard (CP437 lines, see clipboard.h) and whether the
  // program takes pastes; backends without either ignore them.
  virtual ClipboardReach SetClipboard(const std::vector<std::string>& cp437Lines) {
    (void)cp437Lines;
    return ClipboardReach::kNowhere;
  }
  virtual void SetPasteMode(bool on) { (void)on; }
  // The cells the display could show (see DisplaySize); 80 x 25 where it
  // has no size of its own.
  virtual void DisplaySize(int& columns, int& rows) {
    columns = kScreenColumns;
    rows = kScreenRows;
  }
  // Today by the local clock (LocalDate); a scripted backend may name a day.
  virtual void LocalDate(int& year, int& month, int& day);
  // A picture behind the text screen (reference_image.h); backends that
  // cannot show one say kNone and ignore the rest. The picture is the
  // caller's and stays alive until it is replaced or taken away.
  virtual ReferenceShowing ReferenceShowingNow() { return ReferenceShowing::kNone; }
  virtual void SetReferencePicture(const ReferencePicture* picture) { (void)picture; }
  virtual void PlaceReferencePicture(const ReferencePlacement& placement) { (void)placement; }
};

// Installs a backend (not owned). Passing nullptr installs a backend that
// shows nothing and delivers no input.
void SetBackend(Backend* backend);
Backend& CurrentBackend();

// Puts keys, mouse driver, cursor, blink mode and screen memory back to their
// power-on state. Each program run under test starts from here.
void ResetPlatformState();

// Called by a backend when the program is told to end from outside (hang-up,
// terminate): the hook may save what would be lost. It runs in normal program
// context, never inside a signal handler, and returns a message for the user
// (empty for none) that the backend shows once the terminal is restored.
using TerminationHook = std::string (*)(int signal);
void SetTerminationHook(TerminationHook hook);
TerminationHook CurrentTerminationHook();

Frame CurrentFrame();

}  // namespace platform
