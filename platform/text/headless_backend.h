#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/text/backend.h"
#include "platform/text/keyboard.h"

namespace platform::headless {

// One scripted input: a key, a pointer report, or a number of empty polls.
struct Event {
  enum class Kind { kKey, kMouse, kIdle, kBreak, kCall, kPaste, kResize } kind = Kind::kKey;
  Key key;         // kKey; kPaste: the text pasted, CP437
  int column = 0;  // kMouse, cells; kResize: the display's new size
  int row = 0;
  bool leftHeld = false;
  bool rightHeld = false;
  int half = -1;               // kMouse: of the cell, 0 upper, 1 lower, -1 whole cells only
  bool click = false;          // kMouse: press and release within one poll
  int wheel = 0;               // kMouse: wheel notches turned there, negative up
  int polls = 0;               // kIdle
  std::function<void()> call;  // kCall
};

// Builds the input a test feeds to a whole program.
class Script {
 public:
  Script& Keys(const std::string& text);  // each byte one ordinary key
  Script& Key(const platform::Key& key);
  Script& Ext(ScanCode code);
  Script& Mouse(int column, int row, bool leftHeld);
  Script& Click(int column, int row);
  // A report to the half cell with both buttons (bit 0 left, bit 1 right).
  Script& Pointer(int column, int row, int half, int buttons);
  Script& Wheel(int column, int row, int notches);
  Script& Idle(int polls);
  Script& Break();  // an interrupt from outside (Ctrl+Break)
  // Text pasted: one paste for a program that takes pastes, else typed keys,
  // as a terminal sends it.
  Script& Paste(const std::string& cp437);
  // The user makes the display columns x rows cells (a terminal resized).
  Script& Resize(int columns, int rows);
  // Something the world does between two inputs (a file replaced while a
  // dialog shows it, say), run when the program polls for the next input.
  Script& Call(std::function<void()> call);
  std::deque<Event> events;
};

// Thrown from a key poll once the script is used up (and the idle allowance
// after it). It is the way a scripted run ends when the program has not ended
// by itself: the test then looks at the screen and the files.
struct ScriptExhausted {};

struct Options {
  // Polls answered empty after the script ends before ScriptExhausted; a
  // negative value never throws (programs that end by themselves, such as a
  // player with a cycle count).
  int idlePollsAfterEnd = 0;
  // Simulated time that one empty poll takes.
  int64_t microsPerEmptyPoll = 1000;
  ShellOutcome shellOutcome = ShellOutcome::kRan;
  // The day LocalDate gives, so that a date written is known beforehand;
  // year 0 takes the real one.
  int year = 0, month = 0, day = 0;
  // The display's size in cells, as DisplaySize reports it.
  int displayColumns = kScreenColumns;
  int displayRows = kScreenRows;
  // How far a copy is said to have gone: as a window's or a local
  // terminal's reaches the desktop, unless a test asks for less.
  ClipboardReach clipboardReach = ClipboardReach::kDesktop;
  // How the scripted display shows a reference picture; it only keeps what
  // it is given.
  ReferenceShowing referenceShowing = ReferenceShowing::kNone;
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(Script script, Options options = {});
  void Present(const Frame& frame) override;
  void PumpInput(int waitMs) override;
  void Sleep(int milliseconds) override;
  void SleepUntil(int64_t micros) override;
  int64_t NowMicros() override;
  ShellOutcome RunShell() override;
  void LocalDate(int& year, int& month, int& day) override;
  ClipboardReach SetClipboard(const std::vector<std::string>& cp437Lines) override {
    clipboard = cp437Lines;
    return options_.clipboardReach;
  }
  void SetPasteMode(bool on) override { pasteMode = on; }
  ReferenceShowing ReferenceShowingNow() override { return options_.referenceShowing; }
  void SetReferencePicture(const ReferencePicture* picture) override;
  void PlaceReferencePicture(const ReferencePlacement& placement) override;
  void DisplaySize(int& columns, int& rows) override;

  std::vector<std::string> clipboard;  // what the program last put on the clipboard
  bool pasteMode = false;              // pastes asked for
  // The reference picture given (its size; 0 x 0 for none) and its last
  // placement, where the display shows one.
  int referenceWidth = 0;
  int referenceHeight = 0;
  ReferencePlacement referencePlacement;
  int presents = 0;                    // frames handed over
  int shellRuns = 0;                   // times the shell was asked for
  std::vector<uint8_t> screenAtShell;  // visible screen when it last ran
  int64_t now = 0;                     // simulated clock, microseconds
  int sleptMs = 0;                     // sum of all pauses
  int sleeps = 0;                      // SleepUntil calls that had time to wait

 private:
  std::deque<Event> events_;
  Options options_;
  int idlePollsLeft_ = 0;
  int displayColumns_;
  int displayRows_;
};

// A test's run: resets the platform, installs the backend for the lifetime of
// this object.
class Session {
 public:
  explicit Session(Script script, Options options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  HeadlessBackend& backend() { return backend_; }

 private:
  HeadlessBackend backend_;
};

// The visible screen as its rows (25 at 80 x 25) of CP437 bytes (character bytes only), for
// comparing against literals; Row returns one of them.
std::string ScreenText();
std::string RowText(int row);
uint8_t CharAt(int row, int column);
uint8_t AttrAt(int row, int column);

}  // namespace platform::headless
