/*
 * Builds the batch of questions a terminal gets at the start, and later separates its answers from
 * the keys typed meanwhile. The attributes request goes last, so TakeAnswers can take its answer
 * as the end of the set. TakeAnswers may be called again and again on the same growing input: it
 * hands each whole sequence to the parser for its kind, which writes into the shared
 * TerminalAnswers, and leaves in the input what is not an answer or has not fully arrived.
 */
#include "platform/terminal/term_answers.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/terminal/term_query.h"
#include "platform/terminal/term_sequences.h"

namespace platform::term {
namespace {

constexpr char kEsc = 27;

// Fields of a parameter string; ':' separates as ';' does.
std::vector<std::string> Fields(const std::string& text) {
  // Starting with one field means empty text gives one empty field, and "2::1" gives "2", "" and
  // "1".
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == ';' || c == ':') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

int Number(const std::string& text) {
  // At most six digits keep the value within an int; -1 stands for empty, too long or not a
  // number.
  if (text.empty() || text.size() > 6) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The SGR read back holds 38;2;1;2;3, perhaps as 38:2::1:2:3 (with the
// empty colour-space field).
bool HoldsTheRgbColour(const std::string& sgr) {
  std::vector<std::string> f = Fields(sgr);
  for (size_t i = 0; i + 4 < f.size(); ++i) {
    if (f[i] != "38" || f[i + 1] != "2") continue;
    size_t at = i + 2;
    // In 38:2::1:2:3 the field at 2 is empty, so the red component is looked for at 3, provided
    // three fields remain from there.
    if (f[at].empty() && at + 3 < f.size()) ++at;
    if (at + 2 < f.size() && f[at] == "1" && f[at + 1] == "2" && f[at + 2] == "3") return true;
  }
  return false;
}

// DECRQSS answer body: "1$r" and the setting, or "0$r" for a request the
// terminal does not know.
void DcsAnswer(const std::string& body, TerminalAnswers& answers) {
  if (body.rfind("1$r", 0) != 0) return;
  std::string setting = body.substr(3);
  // "1$r4 q" leaves the setting "4 q", and cutting its last two characters gives style 4.
  if (setting.size() >= 2 && setting.compare(setting.size() - 2, 2, " q") == 0) {
    int style = Number(setting.substr(0, setting.size() - 2));
    if (style >= 0 && style <= 6) answers.cursorStyle = style;
  } else if (!setting.empty() && setting.back() == 'm') {
    answers.rgbColour = HoldsTheRgbColour(setting.substr(0, setting.size() - 1));
  }
}

// DECRQM answer "?mode;state" with "$y".
void ModeAnswer(const std::string& parameters, TerminalAnswers& answers) {
  // Dropping the first character relies on the caller having checked for the leading '?';
  // "?1006;2" becomes mode 1006, state 2.
  std::vector<std::string> f = Fields(parameters.substr(1));
  if (f.size() != 2) return;
  int mode = Number(f[0]);
  int state = Number(f[1]);
  if (state < 0 || state > 4) return;
  for (size_t i = 0; i < std::size(kMouseModes); ++i) {
    // States are stored by position in the mode table, and RenderEnter and RenderLeave read them
    // back by the same index.
    if (kMouseModes[i] == mode) answers.mouseModes[i] = state;
  }
  for (size_t i = 0; i < std::size(kMetaModes); ++i) {
    if (kMetaModes[i] == mode) answers.metaModes[i] = state;
  }
  if (mode == kAlternateScreenMode) answers.alternateScreen = state;
  if (mode == kPixelMouseMode) answers.pixelMouseMode = state;
}

// OSC answer body "4;n;rgb:..." (up to ST or BEL). Only the plain form is
// kept, as it is sent back to the terminal on leaving.
void PaletteAnswer(const std::string& body, TerminalAnswers& answers) {
  std::vector<std::string> f;
  size_t start = 0;
  // Running one past the end closes the last field. Fields would not do here, since it would also
  // cut "rgb:..." at its colon.
  for (size_t i = 0; i <= body.size(); ++i) {
    if (i == body.size() || body[i] == ';') {
      f.push_back(body.substr(start, i - start));
      start = i + 1;
    }
  }
  if (f.size() != 3 || f[0] != "4") return;
  int entry = Number(f[1]);
  // The 14 is three components of up to four hex digits and two slashes, after the four characters
  // of "rgb:".
  if (entry < 0 || entry > 15 || f[2].rfind("rgb:", 0) != 0 || f[2].size() > 4 + 14) return;
  int slashes = 0;
  for (size_t i = 4; i < f[2].size(); ++i) {
    char c = f[2][i];
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (c == '/') {
      ++slashes;
    } else if (!hex) {
      return;
    }
  }
  if (slashes == 2) answers.palette[entry] = f[2];
}

}  // namespace

std::string StartQuestions(bool askColour, bool askImages) {
  std::string out = kAskCursorStyle;
  for (int mode : kMouseModes) out += std::string(kCsi) + "?" + std::to_string(mode) + "$p";
  for (int mode : kMetaModes) out += std::string(kCsi) + "?" + std::to_string(mode) + "$p";
  out += std::string(kCsi) + "?" + std::to_string(kAlternateScreenMode) + "$p";
  out += std::string(kCsi) + "?" + std::to_string(kPixelMouseMode) + "$p";
  if (askColour) {
    out += kAskRgbColour;
    // Each entry has a question of its own because PaletteAnswer accepts just one entry per
    // answer.
    for (int n = 0; n < 16; ++n) out += std::string(kOsc) + "4;" + std::to_string(n) + ";?" + kSt;
  }
  if (askImages) out += kKittyQuery;
  out += kAskPrimaryAttributes;
  return out;
}

void TakeAnswers(std::string& input, TerminalAnswers& answers) {
  std::string rest;
  size_t i = 0;
  while (i < input.size()) {
    // Once the set is complete, later bytes pass through untouched, escape sequences included.
    if (answers.complete || input[i] != kEsc) {
      rest += input[i++];
      continue;
    }
    // Leaving the loop keeps i on the ESC, so the unfinished sequence goes back into the input for
    // the next call.
    if (i + 1 >= input.size()) break;  // still arriving
    if (input[i + 1] == 'P') {
      size_t end = input.find("\x1b\\", i + 2);
      if (end == std::string::npos) break;  // still arriving
      DcsAnswer(input.substr(i + 2, end - i - 2), answers);
      i = end + 2;
      continue;
    }
    if (input[i + 1] == '_') {
      // An APC answer: the kitty graphics protocol's, to its query.
      size_t end = input.find("\x1b\\", i + 2);
      if (end == std::string::npos) break;  // still arriving
      if (input.compare(i + 2, end - i - 2, kKittyQueryAnswer) == 0) answers.kittyImages = true;
      i = end + 2;
      continue;
    }
    if (input[i + 1] == ']') {
      size_t st = input.find("\x1b\\", i + 2);
      size_t bel = input.find('\a', i + 2);
      // npos is the largest size_t, so the minimum is whichever terminator comes first, and npos
      // only if both are absent.
      size_t end = std::min(st, bel);
      if (end == std::string::npos) break;  // still arriving
      PaletteAnswer(input.substr(i + 2, end - i - 2), answers);
      i = end + (end == st ? 2 : 1);
      continue;
    }
    if (input[i + 1] != '[') {
      // Only the ESC is passed on; the byte after it is looked at afresh, as it may be an ESC that
      // opens an answer.
      rest += input[i++];
      continue;
    }
    size_t j = i + 2;
    while (j < input.size() && input[j] >= 0x30 && input[j] <= 0x3F) ++j;
    size_t parametersEnd = j;
    while (j < input.size() && input[j] >= 0x20 && input[j] <= 0x2F) ++j;
    if (j >= input.size()) break;  // still arriving
    std::string parameters = input.substr(i + 2, parametersEnd - i - 2);
    std::string intermediates = input.substr(parametersEnd, j - parametersEnd);
    char final = input[j];
    bool privateAnswer = !parameters.empty() && parameters[0] == '?';
    if (final == 'c' && FindAttributesAnswer(std::string_view(input).substr(i, j + 1 - i)) == 0) {
      // With one earlier answer owed, the first attributes answer lowers the count to 0 and the
      // second completes the set.
      if (answers.earlierAttributes > 0) {
        --answers.earlierAttributes;
      } else {
        answers.complete = true;
      }
    } else if (privateAnswer && intermediates == "$" && final == 'y') {
      ModeAnswer(parameters, answers);
    } else {
      rest.append(input, i, j + 1 - i);  // a key's sequence
    }
    i = j + 1;
  }
  // After a full pass i equals the input's size, and this appends nothing.
  rest.append(input, i, std::string::npos);
  input = rest;
}

}  // namespace platform::term
