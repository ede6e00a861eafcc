#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// Copies a file from its first byte to its end. 0, or the errno value of
// the failure, with `reading` telling which side failed; a short write
// without an error of its own is a full disk.
int CopyWhole(dos_handle from, dos_handle to, bool& reading) {
  static uint8_t buffer[kCopyBufferBytes];
  reading = true;
  errno = 0;
  if (platform::dos_seek(from, 0, platform::kDosSeekSet) != 0) return errno != 0 ? errno : EIO;
  for (;;) {
    errno = 0;
    int32_t got = platform::dos_rw(from, buffer, sizeof buffer, platform::kDosRead);
    if (got < 0) return errno != 0 ? errno : EIO;
    if (got == 0) return 0;
    errno = 0;
    if (platform::dos_rw(to, buffer, uint32_t(got), platform::kDosWrite) != got) {
      reading = false;
      return errno != 0 ? errno : ENOSPC;
    }
  }
}

// The animation's header, before anything is written: whatever carries the
// name is no reason to make a program. 0, or the kit's error code; a read
// that fails gives the errno value in `error`.
int CheckAnimation(dos_handle in, int& error) {
  uint8_t bytes[platform::kFliHeaderBytes];
  error = 0;
  errno = 0;
  int32_t got = platform::dos_rw(in, bytes, sizeof bytes, platform::kDosRead);
  if (got < 0) {
    error = errno != 0 ? errno : EIO;
    return platform::kFliTooShort;
  }
  if (got != int32_t(sizeof bytes)) return platform::kFliWrongType;
  platform::fli_picture picture;
  return platform::fli_picture_of(platform::fli_parse_header(bytes), picture);
}

bool DiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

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

// "\n<name>: <reason>" and a line break.
void PrintCause(const std::string& name, const char* reason) {
  reelpak_print(("\n" + platform::PrintableText(name) + ": " + reason + "\n").c_str());
}

// 0 with the new file open in `out`, else the errno value: a name taken in
// any letter case is taken.
int CreateOutput(const std::string& name, dos_handle& out) {
  out = 0;
  if (!reelpak_find_file(name).empty()) return EEXIST;
  errno = 0;
  out = platform::dos_create_new(name.c_str());
  if (out != 0) return 0;
  return errno != 0 ? errno : EIO;
}

// Says why the output could not be made, with the exit code for it: only a
// name that is taken is "already exists".
int ReportCreateFailure(int error, const std::string& output) {
  if (DiskFull(error)) {
    reelpak_print("\nDisk full writing resulting .EXE file\n");
    return kDiskFull;
  }
  if (error == EEXIST) {
    PrintWithName("\nOutput file %s already exists, conversion terminated!", output);
  } else {
    std::string format = "\nCannot create output file %s: ";
    PrintWithName((format + std::strerror(error) + ", conversion terminated!").c_str(), output);
  }
  return kOutputExists;
}

// Says why the copy failed, with the exit code for it.
int ReportCopyFailure(int error, bool reading, const std::string& source) {
  if (!reading && DiskFull(error)) {
    reelpak_print("\nDisk full writing resulting .EXE file\n");
  } else if (reading) {
    PrintCause(source, (std::string("cannot be read: ") + std::strerror(error)).c_str());
  } else {
    reelpak_print(
        (std::string("\nCannot write resulting .EXE file: ") + std::strerror(error) + "\n")
            .c_str());
  }
  return kDiskFull;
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
  int readError = 0;
  int kitError = CheckAnimation(in, readError);
  if (kitError != platform::kFliOk) {
    platform::dos_close(in);
    if (readError != 0) {
      PrintCause(found, (std::string("cannot be read: ") + std::strerror(readError)).c_str());
      return kDiskFull;
    }
    PrintCause(found, platform::fli_error_message(kitError));
    return kPlaybackErrorBase - kitError;
  }
  std::string output = reelpak_base_name(found.c_str()) +
                       (AllLowerCase(reelpak_extension(found.c_str())) ? ".exe" : ".EXE");
  dos_handle out = 0;
  int createError = CreateOutput(output, out);
  if (createError != 0) {
    platform::dos_close(in);
    return ReportCreateFailure(createError, output);
  }
  reelpak_print("Converting Fli file..\n");
  bool reading = false;
  std::string source = "the program's own file";
  int error = CopyWhole(self, out, reading);
  if (error == 0) {
    source = found;
    error = CopyWhole(in, out, reading);
  }
  platform::dos_close(out);
  platform::dos_close(in);
  if (error != 0) {
    // A part of a program is no program, and would stand in the way of the
    // next try as an existing output.
    std::remove(output.c_str());
    return ReportCopyFailure(error, reading, source);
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
