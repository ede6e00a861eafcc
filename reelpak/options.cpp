/*
 * Turns the player's command line into playback options, changing only the fields that arguments
 * name, so the others keep their values. Arguments are taken from left to right; those that begin
 * with neither '/' nor '?' are skipped, and a request for help prints at once and ends the parse.
 */
#include <cctype>
#include <climits>

#include "reelpak/reelpak.h"

namespace reelpak {
namespace {

constexpr const char* kHelpLines =
    " Reelpak supports the following playback options:\n"
    "\n\n"
    "  /a,/A   -  Terminate playback by pressing any key.\n"
    "             This option does not work when the /p\n"
    "              option is also specified.\n"
    "  /k,/K   -  Terminate animation playback and keep\n"
    "              the last frame displayed.\n"
    "  /p,/P   -  Pause playback at the end of each cycle\n"
    "              keeping last frame of animation on screen.\n"
    "  /s#,/S# -  Assigns the speed of the playback.\n"
    "  /t#,/T# -  Number of times to play animation cycle.\n"
    "  /w,/W   -  Pause after terminating playback of the.\n"
    "              animation leaving last frame displayed\n";

// A decimal integer as the C library's scanf reads one (spaces, a sign,
// digits), kept within 16 bits. Leaves value alone when there is none.
void ReadInteger(const char* text, int16_t& value) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (!std::isdigit(static_cast<unsigned char>(*text))) return;
  long magnitude = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    // Further digits are read but no longer added once the magnitude passes 32768, so it stays at
    // or below 327689 and cannot overflow.
    if (magnitude <= INT16_MAX + 1L) magnitude = magnitude * 10 + (*text - '0');
  }
  long v = negative ? -magnitude : magnitude;
  // For example, -40000 becomes -32768.
  value = int16_t(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}

// The digit typed runs opposite to the stored index, which sets the pause: /s9 stores 0, /s0
// stores 9, and /s12 is first cut to 9.
void SetSpeed(const char* text, int16_t& speed) {
  int16_t value = speed;
  ReadInteger(text, value);
  if (value < 0) value = 0;
  if (value > 9) value = 9;
  speed = int16_t(9 - value);
}

void SetCycles(const char* text, int16_t& cycles) {
  ReadInteger(text, cycles);
  // Zero and negative counts both become 0, which sets no limit on the cycles.
  if (cycles < 1) cycles = 0;
}

}  // namespace

bool reelpak_parse_options(int argc, char** argv, reelpak_options& options) {
  for (int n = 1; n < argc; ++n) {
    const char* arg = argv[n];
    if (arg[0] == '?') {
      reelpak_print(kHelpLines);
      reelpak_print("  /?,?    -  Displays this message.\n");
      return false;
    }
    if (arg[0] != '/') continue;
    // Only the character after the slash selects the option, so /abc acts as /a; a lone slash
    // yields the terminator and falls to the default.
    switch (std::tolower(static_cast<unsigned char>(arg[1]))) {
      case 'a': options.a = 1; break;
      case 'k': options.k = 1; break;
      case 'p': options.p = 1; break;
      case 'w': options.w = 1; break;
      case 's': SetSpeed(arg + 2, options.speed); break;
      case 't': SetCycles(arg + 2, options.t); break;
      case '?':
        reelpak_print(kHelpLines);
        reelpak_print("  /?      -  Displays this message.\n");
        return false;
      default: break;
    }
  }
  return true;
}

}  // namespace reelpak
