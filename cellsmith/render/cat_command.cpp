/*
 * Writes art files one after another to standard output as UTF-8 text with their colours. The
 * parser passes options and names through two callbacks into one CatLine, and the files are
 * touched only when the command line itself needs no answer. Each file is then read, flattened and
 * encoded whole in memory before it is written. One that cannot be read is reported and passed
 * over, while failing output ends the run.
 */
#include "cellsmith/render/cat_command.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/art/flatten.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/utf8_ansi.h"
#include "platform/files/dos_errors.h"
#include "platform/text/command_line.h"

namespace cellsmith {
namespace {

const platform::CommandOption kCatOptions[] = {
    platform::kHelpOption,
    {"--16", "", 0, 0, "the 16 standard SGR colours instead of 24-bit ones"},
};
constexpr int kCatOptionCount = int(sizeof kCatOptions / sizeof kCatOptions[0]);

const platform::ProgramTexts kCatTexts = {
    "cellsmith",
    "",
    "Usage: cellsmith --cat [--16] FILE...\n"
    "Write each FILE to standard output as UTF-8 text with its colours, line by\n"
    "line (for less -R, pipes and scripts).\n",
    "Bit 7 shows as the file says: bright background (iCE colour) or blink.\n",
};

struct CatLine {
  bool help = false;
  bool sixteen = false;
  std::vector<std::string> names;
};

void ApplyCatOption(void* context, int index, const char* const*, int) {
  CatLine& line = *static_cast<CatLine*>(context);
  // The index is the option's place in kCatOptions, so a change of order there has to be made here
  // too.
  if (index == 0) line.help = true;
  if (index == 1) line.sixteen = true;
}

void TakeCatName(void* context, const char* name) {
  static_cast<CatLine*>(context)->names.push_back(name);
}

}  // namespace

int CatCommand(int argc, char** argv) {
  // The command's own name fills index 0, where a program's argv has the program name.
  std::vector<const char*> args{"--cat"};
  args.insert(args.end(), argv, argv + argc);
  CatLine line;
  platform::CommandLineReader reader{&line, ApplyCatOption, TakeCatName};
  const char* culprit = nullptr;
  platform::CommandLineError error = platform::ParseCommandLine(
      int(args.size()), args.data(), kCatOptions, kCatOptionCount, size_t(-1), reader, culprit);
  int answer = platform::AnswerCommandLine(kCatTexts, kCatOptions, kCatOptionCount, error, culprit,
                                           line.help, false);
  if (answer >= 0) return answer;
  if (line.names.empty()) {
    platform::PrintUsage(stderr, kCatTexts, kCatOptions, kCatOptionCount);
    return 2;
  }
  int code = 0;
  for (const std::string& name : line.names) {
    Document document;
    std::string notice;
    int failure = ReadArtFile(document, FolderOf(name), NameOf(name), notice);
    if (failure != 0) {
      std::fprintf(stderr, "cellsmith: %s: %s\n", name.c_str(), ReadFailureText(failure));
      code = 1;
      continue;
    }
    // Notices go to standard error, so a pipe receives nothing but the art.
    if (!notice.empty()) std::fprintf(stderr, "cellsmith: %s: %s\n", name.c_str(), notice.c_str());
    FlattenDocument(document);
    Utf8AnsiLook look{.sixteenColours = line.sixteen, .iceColour = document.iceColor != 0};
    std::string text = EncodeUtf8Ansi(document, look);
    // A short write ends the run, since the files still to come would go to the same output.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
      std::fprintf(stderr, "cellsmith: standard output: write error\n");
      return 1;
    }
  }
  // stdout may be buffered, so a full disk can show only here, after each fwrite has reported
  // success.
  if (std::fflush(stdout) != 0) return 1;
  return code;
}

}  // namespace cellsmith
