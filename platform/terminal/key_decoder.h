#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/clipboard.h"
#include "platform/text/keyboard.h"

namespace platform {

// One decoded input: a key, a pointer report in 0-based cells, or the text
// of a bracketed paste.
struct InputEvent {
  enum class Kind { kKey, kMouse, kPaste } kind = Kind::kKey;
  Key key;         // kKey; kPaste: the bytes pasted, as the terminal sent them
  int column = 0;  // kMouse
  int row = 0;     // kMouse
  bool leftHeld = false;
  bool rightHeld = false;
  int half = -1;  // kMouse: of the cell, 0 upper, 1 lower; -1 when reports are in cells
  int wheel = 0;  // kMouse: notches, negative away from the user (up)
};

// The BIOS scan code of `plain` held with the modifiers of a terminal's
// modifier parameter m = 1 + (Shift 1, Alt 2, Ctrl 4). The window backends
// map their keys through the same table.
ScanCode ModifiedKeyCode(ScanCode plain, int modifier);

// The scan code of Alt with a character key (lower case); false when the PC
// keyboard has none.
bool AltKeyCode(char character, ScanCode& code);

// How long a lone ESC waits for the rest of a sequence before it counts as
// the Esc key. Terminals send a sequence in one write, so its bytes arrive
// well within this; a person cannot type ESC and another key this fast.
constexpr int kEscapeWaitMs = 25;

// With the Esc prefix on, Esc followed within this time by a key counts as
// Alt with that key, for terminals that cannot send Alt at all; Esc alone
// counts once the time has passed, and Esc twice at once.
constexpr int kEscapePrefixMs = 1000;

// While answers to questions this run asked may still come (a slow link),
// a lone ESC waits this long instead: an answer cut after its ESC must not
// end a dialog or the player as a stray Esc key.
constexpr int kLateAnswerWaitMs = 250;

// A paste's end marker ends it only where the terminal's write of it ended:
// one with more bytes behind it in the same burst of input was pasted text
// (a terminal writes a paste whole, and some pass the marker through).
// Where no end of a read is told (EndOfBurst), a pause this long after the
// marker ends the paste; a paste that held a marker and goes quiet this
// long ends there too, whole, so that keys typed into it cannot keep it
// open for good.
constexpr int kPasteEndWaitMs = 1000;

// Turns the bytes a terminal sends into keys as a PC keyboard gives them.
// Time is an input so that the Esc-or-sequence decision is exact: each byte
// comes with the time it arrived, and Timeout resolves input that waited
// kEscapeWaitMs.
class KeyDecoder {
 public:
  void Feed(uint8_t byte, int64_t nowMs);
  void Timeout(int64_t nowMs);
  // The bytes fed so far were a whole read from the terminal and no more
  // was waiting: a paste whose end marker came last ends.
  void EndOfBurst();
  // When Timeout next has something to resolve; -1 when nothing waits.
  int64_t DeadlineMs() const;
  std::vector<InputEvent> TakeEvents();
  void Reset();
  // Turned off with an Esc held, the Esc counts at once.
  void SetEscapePrefix(bool on);
  // Answers to the start-up questions may still arrive until `untilMs` (or
  // until `attributesAnswers` attributes answers, each of which ends a set
  // of questions, have come): meanwhile an answer cut by a pause is still
  // recognised and swallowed when its rest arrives.
  void ExpectAnswers(int64_t untilMs, int attributesAnswers = 1) {
    answersUntilMs_ = untilMs;
    attributesOwed_ = attributesAnswers;
  }
  bool AnswersExpected(int64_t nowMs) const { return nowMs < answersUntilMs_; }
  // A sequence or character has begun and waits for its rest, or a paste
  // may have ended (see kPasteEndWaitMs); a paste still coming waits without
  // a time limit and is not counted.
  bool Waiting() const;
  // When the last byte arrived.
  int64_t LastArrivalMs() const { return lastMs_; }
  // SGR pointer reports come in pixels, cells of width × height; 0 × 0 (as
  // at the start): in cells.
  void SetPixelCell(int width, int height) {
    cellWidth_ = width;
    cellHeight_ = height;
  }

 private:
  // kString: a control string (DCS, OSC, APC, PM, SOS), such as a late
  // answer to the start-up questions; it is swallowed whole.
  // kPaste: the text between the brackets of a paste; no time limit, since a
  // long paste may come in many reads.
  enum class State { kGround, kEscape, kCsi, kSs3, kConsoleFn, kX10Mouse, kUtf8, kString, kPaste };
  void Resolve();
  int64_t WaitMs(bool expecting) const;
  bool PauseEnds(int64_t nowMs) const;
  void ReleaseHeldEscape();
  void Ground(uint8_t byte);
  void Csi(uint8_t byte);
  void Utf8(uint8_t byte);
  void String(uint8_t byte);
  void Paste(uint8_t byte);
  void EndPaste();
  void PushKeyEvent(const Key& key);
  void EmitByte(uint8_t byte);
  void EmitAlt(uint8_t byte);
  void EmitSequence(const std::string& sequence, int modifier);
  void EmitMouse(int buttons, int x, int y, bool release, bool pixels = false);
  void DecodeCsi(uint8_t final);
  void EmitKittyKey(int code, int modifier);

  State state_ = State::kGround;
  std::string pending_;     // parameter bytes of a sequence, or X10 report bytes
  char32_t code_ = 0;       // UTF-8 character being assembled
  int continuation_ = 0;    // UTF-8 continuation bytes still to come
  int64_t lastMs_ = 0;      // arrival of the last byte
  bool leftHeld_ = false;   // left button as last reported
  bool rightHeld_ = false;  // right button alike
  int cellWidth_ = 0;       // SetPixelCell
  int cellHeight_ = 0;
  uint8_t introducer_ = 0;     // kString: the byte after ESC that opened it
  bool stringEscape_ = false;  // kString: an ESC came, ST may follow
  bool escapePrefix_ = false;
  bool escapeHeld_ = false;  // an Esc waits for the key it prefixes
  int64_t escapeMs_ = 0;     // when that Esc arrived
  int64_t answersUntilMs_ = 0;
  int attributesOwed_ = 0;  // attributes answers still to come while expecting
  std::string paste_;       // kPaste: the text so far, up to the most kept
  size_t pasteBytes_ = 0;   // kPaste: every byte since the opening bracket
  std::string tail_;        // kPaste: the last bytes, for the closing bracket
  bool closeLast_ = false;  // kPaste: the closing bracket was the last byte fed
  bool heldClose_ = false;  // kPaste: a closing bracket came with text behind it
  std::vector<InputEvent> events_;
};

}  // namespace platform
