#pragma once
#include <cstdint>

#include "platform/vga/dos_io.h"
#include "platform/vga/fli_kit.h"

namespace reelpak {

// The exact length of the converter's program file: the mode test (a file of
// this length converts, any other plays) and the offset of the animation in
// a self-playing program. The build pads the program file to it.
constexpr int32_t ProgramLength = REELPAK_PROGRAM_LENGTH;

// The converter's exit codes.
enum reelpak_exit {
  kCannotOpenSelf = 1,
  kCannotOpenInput = 2,
  kDiskFull = 3,
  kOutputExists = 4,
  kNoArgument = 5,
};

// The player's exit codes: 0 after a normal end (Esc, a key, /t, help);
// these after a message that ends playback for an error.
constexpr int kNotVgaDisplay = 6;
// A kit error code -n ends the program with 10 + n.
constexpr int kPlaybackErrorBase = 10;
// Ctrl+C in the terminal: what a shell expects of a program an interrupt
// ended (128 + SIGINT), so that a script running the player stops.
constexpr int kInterrupted = 130;

// The program's entry: converter or player by the length of own_file, the
// program's own file (the kernel's link to it, never a name looked up in
// the current directory).
int reelpak_main(int argc, char** argv, const char* own_file);

// The converter's command line: --help and --version answered, an unknown
// option refused (exit code 2), else the conversion of the first operand.
int reelpak_converter_command(platform::dos_handle self, int argc, char** argv);

// The converter: writes the program file, then the animation, into a new
// program. The exit code, or 0 after a conversion.
int reelpak_convert(platform::dos_handle self, const char* argument);

// Playback options as the command line sets them.
struct reelpak_options {
  int16_t speed = 9;  // speed index 0-9; the pause is speed index x 65 units
  int16_t a = 0;      // 1: any key ends playback
  int16_t k = 0;      // 1: the video mode is not restored at the end
  int16_t p = 0;      // 1: pause for a key before the last image of each cycle
  int16_t w = 0;      // 1: after a normal end wait for a key (not with p)
  int16_t t = 0;      // cycles to play; 0 plays until a key ends it
};

// Parses the playback options. Returns false when an argument asked for the
// help, which has then been printed.
bool reelpak_parse_options(int argc, char** argv, reelpak_options& options);

// The player: options, mode 0x13, playback, the mode back, the message.
// The exit code.
int reelpak_play(const char* name, const reelpak_options& options);

// The stop rule: nonzero to go on, 0 to stop.
using self_fli_until_fn = int (*)(int i, int n, int cycles, int speed, int p, int a, int k, int t,
                                  int last_count);

int self_fli_play(const char* name, int speed, int p, int a, int w, int t, int k);
int self_fli_until(const char* name, int speed, int p, int a, int w, int t, int k,
                   self_fli_until_fn until);
int self_fli_until_key(int i, int n, int cycles, int speed, int p, int a, int k, int t,
                       int last_count);
// The open program file positioned after the animation's header, or a kit
// error code (negative).
platform::dos_handle self_fli_open(const char* name, platform::fli_header& header);

// Text for the user: standard output, and over the picture in mode 0x13.
void reelpak_print(const char* text);

}  // namespace reelpak
