#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/text/command_line.h"
#include "platform/text/utf8_text.h"
#include "reelpak/names.h"
#include "reelpak/reelpak.h"

namespace reelpak {
namespace {

using platform::dos_handle;

constexpr uint32_t kCopyBufferBytes = 4096;

const platform::ProgramTexts kTexts = {
    "reelpak",
    "reelpak 1.2",
    "Usage: reelpak [OPTION] FLI_FILE\n"
    "Turn an FLI animation into a program that plays it: reelpak DEMO reads\n"
    "DEMO.FLI and writes DEMO.EXE, both in the current folder; DEMO.EXE /? lists\n"
    "the playback options. Run reelpak, and the programs it makes, from the\n"
    "folder that holds them: each finds its own file there by its name.\n",
    "",
};

// Copies a file from its first byte to its end. False after a failed read or
// a short write.
bool CopyWhole(dos_handle from, dos_handle to) {
  static uint8_t buffer[kCopyBufferBytes];
  if (platform::dos_seek(from, 0, platform::kDosSeekSet) != 0) return false;
  for (;;) {
    int32_t got = platform::dos_rw(from, buffer, sizeof buffer, platform::kDosRead);
    if (got < 0) return false;
    if (got == 0) return true;
    if (platform::dos_rw(to, buffer, uint32_t(got), platform::kDosWrite) != got) return false;
  }
}

bool AllLowerCase(const std::string& text) {
  for (char c : text) {
    if (std::isupper(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void PrintWithName(const char* format, const std::string& name) {
  std::string text(format);
  // The name comes from the command line: shown as text, never as commands
  // to the terminal.
  text.replace(text.find("%s"), 2, platform::PrintableText(name));
  reelpak_print(text.c_str());
}

}  // namespace

int reelpak_convert(dos_handle self, const char* argument) {
  if (argument == nullptr) {
    reelpak_print(
        "\nReelpak Version 1.2\n"
        "\nIncorrect number of arguments specified!\n"
        " correct command format:  REELPAK <fli_file>\n\n");
    return kNoArgument;
  }
  std::string input = reelpak_base_name(argument) + ".FLI";
  // Linux names differ by case where DOS names do not: DEMO also finds
  // demo.fli, and the output follows the name as found. An animation of the
  // later format is taken when there is none of the first.
  std::string found = reelpak_find_file(input);
  if (found.empty()) found = reelpak_find_file(reelpak_base_name(argument) + ".FLC");
  dos_handle in = found.empty() ? 0 : platform::dos_open(found.c_str(), platform::kDosOpenRead);
  if (in == 0) {
    PrintWithName("\nCannot open input file %s", input);
    return kCannotOpenInput;
  }
  std::string output = reelpak_base_name(found.c_str()) +
                       (AllLowerCase(reelpak_extension(found.c_str())) ? ".exe" : ".EXE");
  // A file whose name differs only in case would be the same file under DOS.
  dos_handle out = reelpak_find_file(output).empty() ? platform::dos_create_new(output.c_str()) : 0;
  if (out == 0) {
    platform::dos_close(in);
    PrintWithName("\nOutput file %s already exists, conversion terminated!", output);
    return kOutputExists;
  }
  reelpak_print("Converting Fli file..\n");
  bool copied = CopyWhole(self, out) && CopyWhole(in, out);
  platform::dos_close(out);
  platform::dos_close(in);
  if (!copied) {
    reelpak_print("\nDisk full writing resulting .EXE file\n");
    return kDiskFull;
  }
  return 0;
}

int reelpak_converter_command(dos_handle self, int argc, char** argv) {
  const char* animation = nullptr;
  // Only the first operand names the animation; further ones are ignored.
  int answer = platform::AnswerHelpAndVersion(argc, argv, SIZE_MAX, kTexts, animation);
  return answer >= 0 ? answer : reelpak_convert(self, animation);
}

}  // namespace reelpak
