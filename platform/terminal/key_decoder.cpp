#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/terminal/cp437.h"
#include "platform/text/scan_codes.h"

namespace platform {
namespace {

constexpr uint8_t kEsc = 27;
constexpr size_t kMaxParameterBytes = 32;
constexpr char kClose[] = "\x1b[201~";  // a bracketed paste's end
constexpr size_t kCloseBytes = sizeof kClose - 1;

// Codes of the enhanced keyboard that the scan-code header does not name.
constexpr ScanCode kCtrlAt{3};  // Ctrl+2 / Ctrl+@ gives 0 + 3
constexpr ScanCode kShiftTab{15};

// Every sequence that xterm, tmux, screen, rxvt and the Linux console send
// for the keys of the PC keyboard. A CSI sequence with a modifier parameter
// (ESC [ 1 ; m X, ESC [ n ; m ~) is looked up without it: ESC [ X, ESC [ n ~.
struct KeySequence {
  const char* sequence;
  ScanCode key;
};
const KeySequence kKeySequences[] = {
    {.sequence = "\x1b[A", .key = ScanCode::Up},
    {.sequence = "\x1b[B", .key = ScanCode::Down},
    {.sequence = "\x1b[C", .key = ScanCode::Right},
    {.sequence = "\x1b[D", .key = ScanCode::Left},
    {.sequence = "\x1bOA", .key = ScanCode::Up},
    {.sequence = "\x1bOB", .key = ScanCode::Down},
    {.sequence = "\x1bOC", .key = ScanCode::Right},
    {.sequence = "\x1bOD", .key = ScanCode::Left},
    {.sequence = "\x1b[H", .key = ScanCode::Home},
    {.sequence = "\x1b[F", .key = ScanCode::End},
    {.sequence = "\x1bOH", .key = ScanCode::Home},
    {.sequence = "\x1bOF", .key = ScanCode::End},
    {.sequence = "\x1b[1~", .key = ScanCode::Home},
    {.sequence = "\x1b[4~", .key = ScanCode::End},
    {.sequence = "\x1b[7~", .key = ScanCode::Home},
    {.sequence = "\x1b[8~", .key = ScanCode::End},
    {.sequence = "\x1b[2~", .key = ScanCode::Ins},
    {.sequence = "\x1b[3~", .key = ScanCode::Del},
    {.sequence = "\x1b[5~", .key = ScanCode::PgUp},
    {.sequence = "\x1b[6~", .key = ScanCode::PgDn},
    {.sequence = "\x1bOP", .key = ScanCode::F1},
    {.sequence = "\x1bOQ", .key = ScanCode::F2},
    {.sequence = "\x1bOR", .key = ScanCode::F3},
    {.sequence = "\x1bOS", .key = ScanCode::F4},
    {.sequence = "\x1b[P", .key = ScanCode::F1},  // xterm's modified F1-F4
    {.sequence = "\x1b[Q", .key = ScanCode::F2},
    {.sequence = "\x1b[R", .key = ScanCode::F3},
    {.sequence = "\x1b[S", .key = ScanCode::F4},
    {.sequence = "\x1b[11~", .key = ScanCode::F1},
    {.sequence = "\x1b[12~", .key = ScanCode::F2},
    {.sequence = "\x1b[13~", .key = ScanCode::F3},
    {.sequence = "\x1b[14~", .key = ScanCode::F4},
    {.sequence = "\x1b[[A", .key = ScanCode::F1},  // Linux console
    {.sequence = "\x1b[[B", .key = ScanCode::F2},
    {.sequence = "\x1b[[C", .key = ScanCode::F3},
    {.sequence = "\x1b[[D", .key = ScanCode::F4},
    {.sequence = "\x1b[[E", .key = ScanCode::F5},
    {.sequence = "\x1b[15~", .key = ScanCode::F5},
    {.sequence = "\x1b[17~", .key = ScanCode::F6},
    {.sequence = "\x1b[18~", .key = ScanCode::F7},
    {.sequence = "\x1b[19~", .key = ScanCode::F8},
    {.sequence = "\x1b[20~", .key = ScanCode::F9},
    {.sequence = "\x1b[21~", .key = ScanCode::F10},
    {.sequence = "\x1b[23~", .key = ScanCode::F11},
    {.sequence = "\x1b[24~", .key = ScanCode::F12},
    {.sequence = "\x1b[Z", .key = kShiftTab},
    {.sequence = "\x1bOa", .key = ScanCode{141}},  // rxvt's Ctrl+arrows
    {.sequence = "\x1bOb", .key = ScanCode{145}},
    {.sequence = "\x1bOc", .key = ScanCode::CtrlRight},
    {.sequence = "\x1bOd", .key = ScanCode::CtrlLeft},
    {.sequence = "\x1b[a", .key = ScanCode::Up},  // rxvt's Shift+arrows
    {.sequence = "\x1b[b", .key = ScanCode::Down},
    {.sequence = "\x1b[c", .key = ScanCode::Right},
    {.sequence = "\x1b[d", .key = ScanCode::Left},
};

// What the BIOS reports for a key held with Shift, Ctrl or Alt; where a
// combination has no code of its own (Shift+arrows) the plain key stands.
struct ModifiedKey {
  ScanCode plain;
  ScanCode shift;
  ScanCode ctrl;
  ScanCode alt;
};
const ModifiedKey kModifiedKeys[] = {
    {.plain = ScanCode::Up, .shift = ScanCode::Up, .ctrl = ScanCode{141}, .alt = ScanCode{152}},
    {.plain = ScanCode::Down, .shift = ScanCode::Down, .ctrl = ScanCode{145}, .alt = ScanCode{160}},
    {.plain = ScanCode::Left,
     .shift = ScanCode::Left,
     .ctrl = ScanCode::CtrlLeft,
     .alt = ScanCode{155}},
    {.plain = ScanCode::Right,
     .shift = ScanCode::Right,
     .ctrl = ScanCode::CtrlRight,
     .alt = ScanCode{157}},
    {.plain = ScanCode::Home,
     .shift = ScanCode::Home,
     .ctrl = ScanCode::CtrlHome,
     .alt = ScanCode{151}},
    {.plain = ScanCode::End,
     .shift = ScanCode::End,
     .ctrl = ScanCode::CtrlEnd,
     .alt = ScanCode{159}},
    {.plain = ScanCode::PgUp, .shift = ScanCode::PgUp, .ctrl = ScanCode{132}, .alt = ScanCode{153}},
    {.plain = ScanCode::PgDn, .shift = ScanCode::PgDn, .ctrl = ScanCode{118}, .alt = ScanCode{161}},
    {.plain = ScanCode::Ins, .shift = ScanCode::Ins, .ctrl = ScanCode{146}, .alt = ScanCode{162}},
    {.plain = ScanCode::Del, .shift = ScanCode::Del, .ctrl = ScanCode{147}, .alt = ScanCode{163}},
    {.plain = ScanCode::F1, .shift = ScanCode{84}, .ctrl = ScanCode{94}, .alt = ScanCode{104}},
    {.plain = ScanCode::F2, .shift = ScanCode{85}, .ctrl = ScanCode{95}, .alt = ScanCode{105}},
    {.plain = ScanCode::F3, .shift = ScanCode{86}, .ctrl = ScanCode{96}, .alt = ScanCode{106}},
    {.plain = ScanCode::F4, .shift = ScanCode{87}, .ctrl = ScanCode{97}, .alt = ScanCode{107}},
    {.plain = ScanCode::F5, .shift = ScanCode{88}, .ctrl = ScanCode{98}, .alt = ScanCode{108}},
    {.plain = ScanCode::F6, .shift = ScanCode{89}, .ctrl = ScanCode{99}, .alt = ScanCode{109}},
    {.plain = ScanCode::F7, .shift = ScanCode{90}, .ctrl = ScanCode{100}, .alt = ScanCode{110}},
    {.plain = ScanCode::F8, .shift = ScanCode{91}, .ctrl = ScanCode{101}, .alt = ScanCode{111}},
    {.plain = ScanCode::F9, .shift = ScanCode{92}, .ctrl = ScanCode{102}, .alt = ScanCode{112}},
    {.plain = ScanCode::F10, .shift = ScanCode{93}, .ctrl = ScanCode{103}, .alt = ScanCode{113}},
    {.plain = ScanCode::F11, .shift = ScanCode{135}, .ctrl = ScanCode{137}, .alt = ScanCode{139}},
    {.plain = ScanCode::F12, .shift = ScanCode{136}, .ctrl = ScanCode{138}, .alt = ScanCode{140}},
};

// Alt with a character key: terminals send ESC and the character; the BIOS
// gives 0 and the key's scan code.
struct AltKey {
  char character;
  ScanCode key;
};
const AltKey kAltKeys[] = {
    {.character = 'q', .key = ScanCode::AltQ}, {.character = 'w', .key = ScanCode::AltW},
    {.character = 'e', .key = ScanCode::AltE}, {.character = 'r', .key = ScanCode::AltR},
    {.character = 't', .key = ScanCode::AltT}, {.character = 'y', .key = ScanCode::AltY},
    {.character = 'u', .key = ScanCode::AltU}, {.character = 'i', .key = ScanCode::AltI},
    {.character = 'o', .key = ScanCode::AltO}, {.character = 'p', .key = ScanCode::AltP},
    {.character = 'a', .key = ScanCode::AltA}, {.character = 's', .key = ScanCode::AltS},
    {.character = 'd', .key = ScanCode::AltD}, {.character = 'f', .key = ScanCode::AltF},
    {.character = 'g', .key = ScanCode::AltG}, {.character = 'h', .key = ScanCode::AltH},
    {.character = 'j', .key = ScanCode::AltJ}, {.character = 'k', .key = ScanCode::AltK},
    {.character = 'l', .key = ScanCode::AltL}, {.character = 'z', .key = ScanCode::AltZ},
    {.character = 'x', .key = ScanCode::AltX}, {.character = 'c', .key = ScanCode::AltC},
    {.character = 'v', .key = ScanCode::AltV}, {.character = 'b', .key = ScanCode::AltB},
    {.character = 'n', .key = ScanCode::AltN}, {.character = 'm', .key = ScanCode::AltM},
    {.character = '1', .key = ScanCode{120}},  {.character = '2', .key = ScanCode{121}},
    {.character = '3', .key = ScanCode{122}},  {.character = '4', .key = ScanCode{123}},
    {.character = '5', .key = ScanCode{124}},  {.character = '6', .key = ScanCode{125}},
    {.character = '7', .key = ScanCode{126}},  {.character = '8', .key = ScanCode{127}},
    {.character = '9', .key = ScanCode{128}},  {.character = '0', .key = ScanCode{129}},
    {.character = '-', .key = ScanCode{130}},  {.character = '=', .key = ScanCode{131}},
    {.character = '[', .key = ScanCode{26}},   {.character = ']', .key = ScanCode{27}},
    {.character = ';', .key = ScanCode{39}},   {.character = '\'', .key = ScanCode{40}},
    {.character = '`', .key = ScanCode{41}},   {.character = '\\', .key = ScanCode{43}},
    {.character = ',', .key = ScanCode{51}},   {.character = '.', .key = ScanCode{52}},
    {.character = '/', .key = ScanCode{53}},
};

bool AltKeyFor(uint8_t byte, ScanCode& key) {
  // Backspace comes as DEL or BS, as the terminal is set.
  if (byte == 127 || byte == '\b') {
    key = ScanCode::AltBackspace;
    return true;
  }
  uint8_t lower = (byte >= 'A' && byte <= 'Z') ? uint8_t(byte - 'A' + 'a') : byte;
  for (const AltKey& alt : kAltKeys) {
    if (uint8_t(alt.character) == lower) {
      key = alt.key;
      return true;
    }
  }
  return false;
}

// Modifier parameter m = 1 + (Shift 1, Alt 2, Ctrl 4); the BIOS lets Alt
// win over Ctrl and Ctrl over Shift.
ScanCode Modified(ScanCode plain, int modifier) {
  int bits = modifier > 1 ? modifier - 1 : 0;
  for (const ModifiedKey& m : kModifiedKeys) {
    if (m.plain != plain) continue;
    if (bits & 2) return m.alt;
    if (bits & 4) return m.ctrl;
    if (bits & 1) return m.shift;
    return plain;
  }
  return plain;
}

// Splits "n;m;k" into numbers; false for anything else (private markers,
// sub-parameters) so that such a sequence is ignored as a whole.
bool ParseNumbers(const std::string& text, int* numbers, int capacity, int& count) {
  count = 0;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (value < 100000) value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';') {
      if (count == capacity) return false;
      numbers[count++] = any ? value : 0;
      value = 0;
      any = false;
    } else {
      return false;
    }
  }
  if (!text.empty()) {
    if (count == capacity) return false;
    numbers[count++] = any ? value : 0;
  }
  return true;
}

}  // namespace

ScanCode ModifiedKeyCode(ScanCode plain, int modifier) { return Modified(plain, modifier); }

bool AltKeyCode(char character, ScanCode& code) { return AltKeyFor(uint8_t(character), code); }

// How long input that stopped short waits for its rest. An answer to a
// question cut by a pause is never a key: while answers may come, one that
// has shown what it is waits for its rest however long (a key typed
// meanwhile ends it, and is lost with it, rather than have the answer's rest
// typed), and the first bytes of one wait longer than a key's sequence.
int64_t KeyDecoder::WaitMs(bool expecting) const {
  if (state_ == State::kPaste) return kPasteEndWaitMs;
  if (!expecting) return kEscapeWaitMs;
  // CSI ? is an answer's; CSI 6 ; is how the cell size is answered (a key
  // that begins so, Ctrl+PgDn, comes whole).
  bool csiAnswer =
      state_ == State::kCsi && (pending_.rfind('?', 0) == 0 || pending_.rfind("6;", 0) == 0);
  bool answerShown =
      csiAnswer || (state_ == State::kString && (!pending_.empty() || stringEscape_));
  if (answerShown) return std::max<int64_t>(answersUntilMs_ - lastMs_, kEscapeWaitMs);
  bool answerMayStart = state_ == State::kEscape || state_ == State::kString ||
                        (state_ == State::kCsi && pending_.empty());
  return answerMayStart ? kLateAnswerWaitMs : kEscapeWaitMs;
}

bool KeyDecoder::PauseEnds(int64_t nowMs) const {
  return Waiting() && nowMs - lastMs_ >= WaitMs(lastMs_ < answersUntilMs_);
}

void KeyDecoder::SetEscapePrefix(bool on) {
  escapePrefix_ = on;
  if (!on) ReleaseHeldEscape();
}

void KeyDecoder::ReleaseHeldEscape() {
  if (!escapeHeld_) return;
  escapeHeld_ = false;
  events_.push_back(InputEvent{.key = CharKey(kEsc)});
}

void KeyDecoder::Feed(uint8_t byte, int64_t nowMs) {
  if (PauseEnds(nowMs)) Resolve();
  lastMs_ = nowMs;
  switch (state_) {
    case State::kGround: Ground(byte); return;
    case State::kEscape:
      if (byte == '[') {
        state_ = State::kCsi;
        pending_.clear();
      } else if (byte == 'O') {
        state_ = State::kSs3;
      } else if (byte == kEsc) {
        EmitByte(kEsc);  // the first ESC was the Esc key; the second waits
      } else if (byte == 'P' || byte == ']' || byte == '_' || byte == '^' || byte == 'X') {
        state_ = State::kString;
        introducer_ = byte;
        stringEscape_ = false;
        pending_.clear();
      } else {
        state_ = State::kGround;
        EmitAlt(byte);
      }
      return;
    case State::kSs3:
      state_ = State::kGround;
      EmitSequence(std::string("\x1bO") + char(byte), 0);
      return;
    case State::kConsoleFn:
      state_ = State::kGround;
      EmitSequence(std::string("\x1b[[") + char(byte), 0);
      return;
    case State::kCsi: Csi(byte); return;
    case State::kX10Mouse:
      pending_ += char(byte);
      if (pending_.size() == 3) {
        state_ = State::kGround;
        int buttons = uint8_t(pending_[0]) - 32;
        EmitMouse(buttons, uint8_t(pending_[1]) - 32, uint8_t(pending_[2]) - 32,
                  (buttons & 3) == 3 && (buttons & 32) == 0);
      }
      return;
    case State::kUtf8: Utf8(byte); return;
    case State::kString: String(byte); return;
    case State::kPaste: Paste(byte); return;
  }
}

// Up to the closing bracket ESC [ 2 0 1 ~ that ends a burst of input
// (kPasteEndWaitMs); that bracket is not part of the text.
void KeyDecoder::Paste(uint8_t byte) {
  if (closeLast_) heldClose_ = true;  // text behind the bracket: it was pasted
  closeLast_ = false;
  ++pasteBytes_;
  if (paste_.size() < kMostPasteBytes + kCloseBytes) paste_ += char(byte);
  // Past the most kept only the closing bracket is looked for.
  tail_ += char(byte);
  if (tail_.size() > kCloseBytes) tail_.erase(0, tail_.size() - kCloseBytes);
  closeLast_ = tail_ == kClose;
}

void KeyDecoder::EndPaste() {
  if (closeLast_) {
    size_t dropped = pasteBytes_ - paste_.size();
    paste_.resize(paste_.size() - (kCloseBytes - std::min(kCloseBytes, dropped)));
  }
  events_.push_back(
      InputEvent{.kind = InputEvent::Kind::kPaste, .key = paste_.substr(0, kMostPasteBytes)});
  paste_.clear();
  tail_.clear();
  closeLast_ = false;
  heldClose_ = false;
  state_ = State::kGround;
}

void KeyDecoder::EndOfBurst() {
  if (state_ == State::kPaste && closeLast_) EndPaste();
}

// A sequence or character has begun and waits for its end; a paste waits
// without a time limit until it may have ended.
bool KeyDecoder::Waiting() const {
  if (state_ == State::kPaste) return closeLast_ || heldClose_;
  return state_ != State::kGround;
}

void KeyDecoder::Timeout(int64_t nowMs) {
  if (PauseEnds(nowMs)) Resolve();
  if (escapeHeld_ && nowMs - escapeMs_ >= kEscapePrefixMs) ReleaseHeldEscape();
}

int64_t KeyDecoder::DeadlineMs() const {
  int64_t deadline = Waiting() ? lastMs_ + WaitMs(lastMs_ < answersUntilMs_) : -1;
  if (escapeHeld_ && (deadline < 0 || escapeMs_ + kEscapePrefixMs < deadline)) {
    deadline = escapeMs_ + kEscapePrefixMs;
  }
  return deadline;
}

std::vector<InputEvent> KeyDecoder::TakeEvents() {
  std::vector<InputEvent> events;
  events.swap(events_);
  return events;
}

void KeyDecoder::Reset() {
  state_ = State::kGround;
  pending_.clear();
  paste_.clear();
  tail_.clear();
  closeLast_ = false;
  heldClose_ = false;
  events_.clear();
  escapeHeld_ = false;
  answersUntilMs_ = 0;
  attributesOwed_ = 0;
}

// Input that stopped short: ESC alone is the Esc key, ESC O and ESC [ are
// Alt+O and Alt+[ typed by a person; the rest of a cut-off sequence or
// character is dropped rather than typed as stray characters. A paste that
// may have ended ends.
void KeyDecoder::Resolve() {
  if (state_ == State::kPaste) {
    EndPaste();
    return;
  }
  State state = state_;
  state_ = State::kGround;
  if (state == State::kEscape) EmitByte(kEsc);
  if (state == State::kSs3) EmitAlt('o');
  if (state == State::kCsi && pending_.empty()) EmitAlt('[');
  if (state == State::kString && pending_.empty() && !stringEscape_) EmitAlt(introducer_);
  pending_.clear();
}

// Up to ST (ESC \) or, for OSC, BEL. Only the length is kept: a string
// that never ends is dropped at the next pause in the input.
void KeyDecoder::String(uint8_t byte) {
  if (stringEscape_) {
    state_ = State::kEscape;
    if (byte == '\\') {
      state_ = State::kGround;
    } else {
      Feed(byte, lastMs_);  // a new sequence cut the string off
    }
    return;
  }
  if (byte == kEsc) {
    stringEscape_ = true;
  } else if (byte == 7) {
    state_ = State::kGround;
  } else if (pending_.size() < kMaxParameterBytes) {
    pending_ += char(byte);
  }
}

void KeyDecoder::Ground(uint8_t byte) {
  if (byte == kEsc) {
    state_ = State::kEscape;
    return;
  }
  if (byte < 0x80) {
    EmitByte(byte);
    return;
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    code_ = byte & 0x1F;
    continuation_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    code_ = byte & 0x0F;
    continuation_ = 2;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    code_ = byte & 0x07;
    continuation_ = 3;
  } else {
    return;  // not the start of a UTF-8 character
  }
  state_ = State::kUtf8;
}

void KeyDecoder::Utf8(uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    state_ = State::kGround;
    Ground(byte);
    return;
  }
  code_ = (code_ << 6) | (byte & 0x3F);
  if (--continuation_ > 0) return;
  state_ = State::kGround;
  int cp437 = Cp437FromUnicode(code_);
  if (cp437 > 0) PushKeyEvent(CharKey(uint8_t(cp437)));
}

void KeyDecoder::Csi(uint8_t byte) {
  if (pending_.empty() && byte == '[') {
    state_ = State::kConsoleFn;
  } else if (pending_.empty() && byte == 'M') {
    state_ = State::kX10Mouse;  // a terminal without SGR reports
  } else if (byte == '$' && !pending_.empty() &&
             pending_.find_first_not_of("0123456789") == std::string::npos) {
    state_ = State::kGround;  // rxvt's Shift form, ESC [ n $, ends here
    DecodeCsi(byte);
    pending_.clear();
  } else if (byte >= 0x20 && byte <= 0x3F) {
    if (pending_.size() < kMaxParameterBytes) pending_ += char(byte);
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
    DecodeCsi(byte);
    pending_.clear();
  } else {
    // A control byte cuts the sequence off; the byte is a key of its own.
    state_ = State::kGround;
    pending_.clear();
    Ground(byte);
  }
}

void KeyDecoder::DecodeCsi(uint8_t final) {
  // The attributes answer comes after every other: no more will follow.
  if (!pending_.empty() && pending_[0] == '?' && final == 'c' && --attributesOwed_ <= 0) {
    answersUntilMs_ = 0;
  }
  if (!pending_.empty() && pending_[0] == '<') {
    int n[3];
    int count = 0;
    if ((final == 'M' || final == 'm') && ParseNumbers(pending_.substr(1), n, 3, count) &&
        count == 3) {
      EmitMouse(n[0], n[1], n[2], final == 'm', cellWidth_ > 0 && cellHeight_ > 0);
    }
    return;
  }
  if (final == '~' && pending_ == "200") {
    state_ = State::kPaste;
    paste_.clear();
    tail_.clear();
    pasteBytes_ = 0;
    closeLast_ = false;
    heldClose_ = false;
    return;
  }
  int n[2];
  int count = 0;
  if (!ParseNumbers(pending_, n, 2, count)) return;
  int modifier = count == 2 ? n[1] : 0;
  if ((final == '$' || final == '^' || final == '@') && count == 1) {
    // rxvt marks Shift, Ctrl and both by the final byte instead of a
    // parameter.
    int rxvtModifier = final == '$' ? 2 : (final == '^' ? 5 : 6);
    EmitSequence("\x1b[" + std::to_string(n[0]) + "~", rxvtModifier);
  } else if (final == 'u') {
    if (count > 0) EmitKittyKey(n[0], modifier);
  } else if (final == '~') {
    if (count == 0) return;
    EmitSequence("\x1b[" + std::to_string(n[0]) + "~", modifier);
  } else {
    EmitSequence(std::string("\x1b[") + char(final), modifier);
  }
}

void KeyDecoder::EmitSequence(const std::string& sequence, int modifier) {
  for (const KeySequence& entry : kKeySequences) {
    if (sequence == entry.sequence) {
      PushKeyEvent(ExtendedKey(Modified(entry.key, modifier)));
      return;
    }
  }
}

// The kitty keyboard protocol's keypad keys, reported by their own numbers.
struct KeypadKey {
  int number;
  char character;  // 0: the extended key instead
  ScanCode key;
};
const KeypadKey kKeypadKeys[] = {
    {.number = 57399, .character = '0', .key = ScanCode{0}},
    {.number = 57400, .character = '1', .key = ScanCode{0}},
    {.number = 57401, .character = '2', .key = ScanCode{0}},
    {.number = 57402, .character = '3', .key = ScanCode{0}},
    {.number = 57403, .character = '4', .key = ScanCode{0}},
    {.number = 57404, .character = '5', .key = ScanCode{0}},
    {.number = 57405, .character = '6', .key = ScanCode{0}},
    {.number = 57406, .character = '7', .key = ScanCode{0}},
    {.number = 57407, .character = '8', .key = ScanCode{0}},
    {.number = 57408, .character = '9', .key = ScanCode{0}},
    {.number = 57409, .character = '.', .key = ScanCode{0}},
    {.number = 57410, .character = '/', .key = ScanCode{0}},
    {.number = 57411, .character = '*', .key = ScanCode{0}},
    {.number = 57412, .character = '-', .key = ScanCode{0}},
    {.number = 57413, .character = '+', .key = ScanCode{0}},
    {.number = 57414, .character = '\r', .key = ScanCode{0}},
    {.number = 57415, .character = '=', .key = ScanCode{0}},
    {.number = 57417, .character = 0, .key = ScanCode::Left},
    {.number = 57418, .character = 0, .key = ScanCode::Right},
    {.number = 57419, .character = 0, .key = ScanCode::Up},
    {.number = 57420, .character = 0, .key = ScanCode::Down},
    {.number = 57421, .character = 0, .key = ScanCode::PgUp},
    {.number = 57422, .character = 0, .key = ScanCode::PgDn},
    {.number = 57423, .character = 0, .key = ScanCode::Home},
    {.number = 57424, .character = 0, .key = ScanCode::End},
    {.number = 57425, .character = 0, .key = ScanCode::Ins},
    {.number = 57426, .character = 0, .key = ScanCode::Del},
};

// CSI code ; m u: the key's Unicode code (unshifted) and the modifiers, as
// terminals with the kitty protocol report Esc, Alt and Ctrl combinations.
// Lock keys (m bits 64, 128) and Super/Hyper/Meta do not change the key.
void KeyDecoder::EmitKittyKey(int code, int modifier) {
  int bits = modifier > 1 ? modifier - 1 : 0;
  for (const KeypadKey& pad : kKeypadKeys) {
    if (pad.number != code) continue;
    if (pad.character != 0) {
      EmitByte(uint8_t(pad.character));
    } else {
      PushKeyEvent(ExtendedKey(Modified(pad.key, modifier)));
    }
    return;
  }
  if (code == kEsc && bits == 0) {
    // The protocol's Esc is unambiguous: it acts at once, prefix or not.
    ReleaseHeldEscape();
    events_.push_back(InputEvent{.key = CharKey(kEsc)});
    return;
  }
  if (bits & 2) {
    if (code == kEsc) {
      PushKeyEvent(ExtendedKey(ScanCode{1}));  // Alt+Esc
    } else if (code > 0 && code < 0x80) {
      EmitAlt(uint8_t(code));
    }
    return;
  }
  if (bits & 4) {
    // Ctrl with a character key: the control code the PC keyboard gives.
    if (code >= 'a' && code <= 'z') {
      EmitByte(uint8_t(code - 'a' + 1));
    } else if (code == '[' || code == '\\' || code == ']') {
      EmitByte(uint8_t(code - 0x40));
    } else if (code == '2' || code == '@') {
      EmitByte(0);
    } else if (code == '6') {
      EmitByte(30);
    } else if (code == '-') {
      EmitByte(31);
    } else if (code == kEsc || code == '\r' || code == '\t' || code == ' ' || code == 127) {
      EmitByte(uint8_t(code));
    }
    return;
  }
  if (code > 0 && code < 0x80) {
    EmitByte(uint8_t(code));
  } else {
    int cp437 = Cp437FromUnicode(char32_t(code));
    if (cp437 > 0) PushKeyEvent(CharKey(uint8_t(cp437)));
  }
}

// Raw mode hands over every control byte unchanged; these are the few that
// the PC keyboard reports differently.
void KeyDecoder::EmitByte(uint8_t byte) {
  Key key;
  if (byte == 0) {
    key = ExtendedKey(kCtrlAt);
  } else if (byte == 127) {
    key = CharKey(8);  // Backspace
  } else if (byte == '\n') {
    key = CharKey('\r');  // Enter on a terminal that sends LF
  } else {
    key = CharKey(byte);
  }
  PushKeyEvent(key);
}

// Every key goes out through here, so that an Esc prefix can join the key
// after it.
void KeyDecoder::PushKeyEvent(const Key& key) {
  if (escapePrefix_ && escapeHeld_) {
    escapeHeld_ = false;
    if (key == CharKey(kEsc)) {
      events_.push_back(InputEvent{.key = key});  // Esc twice: Esc now
      return;
    }
    ScanCode alt{};
    if (key.size() == 1 && AltKeyFor(uint8_t(key[0]), alt)) {
      events_.push_back(InputEvent{.key = ExtendedKey(alt)});
      return;
    }
    events_.push_back(InputEvent{.key = CharKey(kEsc)});
  } else if (escapePrefix_ && key == CharKey(kEsc)) {
    escapeHeld_ = true;
    escapeMs_ = lastMs_;
    return;
  }
  events_.push_back(InputEvent{.key = key});
}

void KeyDecoder::EmitAlt(uint8_t byte) {
  ScanCode alt{};
  if (AltKeyFor(byte, alt)) {
    PushKeyEvent(ExtendedKey(alt));
    return;
  }
  // No Alt code for it: the terminal's ESC prefix is taken as the Esc key.
  EmitByte(kEsc);
  Ground(byte);
}

// Bits of the report's button number: 0-1 the button (0 left, 2 right,
// 3 none), 5 motion, 6 the wheel (0 up, 1 down). Wheel turns click nothing.
// Pixel reports count from 1 as cell reports do.
void KeyDecoder::EmitMouse(int buttons, int x, int y, bool release, bool pixels) {
  if ((buttons & 64) == 0) {
    int button = buttons & 3;
    if (buttons & 32) {
      leftHeld_ = button == 0;
      rightHeld_ = button == 2;
    } else if (button == 0) {
      leftHeld_ = !release;
    } else if (button == 2) {
      rightHeld_ = !release;
    } else if (button == 3 && release) {
      leftHeld_ = false;  // X10 reports a release of any button this way
      rightHeld_ = false;
    }
  }
  InputEvent event;
  event.kind = InputEvent::Kind::kMouse;
  x = x > 0 ? x - 1 : 0;
  y = y > 0 ? y - 1 : 0;
  if (pixels) {
    event.column = x / cellWidth_;
    event.row = y / cellHeight_;
    event.half = (y % cellHeight_) * 2 >= cellHeight_ ? 1 : 0;
  } else {
    event.column = x;
    event.row = y;
  }
  event.leftHeld = leftHeld_;
  event.rightHeld = rightHeld_;
  if ((buttons & 64) != 0 && !release && (buttons & 3) < 2) event.wheel = (buttons & 1) ? 1 : -1;
  events_.push_back(event);
}

}  // namespace platform
