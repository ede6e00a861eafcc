/*
 * Draws one text with one font of a TheDraw file and sends the picture to a file or to standard
 * output. The arguments are gathered into a TdfLine through callbacks, the font word is split into
 * file and number, and the checks that need no font come before the font is loaded. The text is
 * then measured, drawn on a canvas of that size and either saved or encoded as UTF-8. No picture
 * is written until the checks have passed.
 */
#include "cellsmith/render/tdf_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/document.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/file_format.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/tdf_font.h"
#include "cellsmith/formats/tdf_text.h"
#include "cellsmith/formats/utf8_ansi.h"
#include "platform/files/safe_write.h"
#include "platform/text/command_line.h"
#include "platform/text/utf8_text.h"

namespace cellsmith {
namespace {

constexpr int kUsage = 2;

const platform::CommandOption kTdfOptions[] = {
    platform::kHelpOption,
    {"--out", "FILE", 1, 1,
     "write to FILE in the format its extension names (ANS, BIN, XB, TD ...)"},
};
constexpr int kTdfOptionCount = int(sizeof kTdfOptions / sizeof kTdfOptions[0]);

const platform::ProgramTexts kTdfTexts = {
    "cellsmith",
    "",
    "Usage: cellsmith --tdf [--out FILE] FONT.TDF[:N] TEXT\n"
    "Draw TEXT with a TheDraw font: the N-th font of FONT.TDF (from 1; the first\n"
    "without N), written to standard output as UTF-8 text with its colours.\n",
    "Block and outline fonts are drawn in light grey, outlines in single lines.\n"
    "A text that begins with - follows --.\n",
};

// The two callbacks below fill this through their untyped context pointer; an empty out means
// standard output.
struct TdfLine {
  bool help = false;
  std::string out;  // --out
  std::vector<std::string> operands;
};

// The index is the option's place in kTdfOptions, 0 for help and 1 for --out, so the table's order
// and these tests must change together.
void ApplyTdfOption(void* context, int index, const char* const* values, int) {
  TdfLine& line = *static_cast<TdfLine*>(context);
  if (index == 0) line.help = true;
  if (index == 1) line.out = values[0];
}

void TakeTdfOperand(void* context, const char* operand) {
  static_cast<TdfLine*>(context)->operands.push_back(operand);
}

// "NAME:N" names the N-th font of NAME; a name whose last colon is not
// followed by digits alone is a name. number is 0 for a number too large to
// be any file's.
void SplitFontNumber(const std::string& word, std::string& file, int& number) {
  file = word;
  number = 1;
  size_t colon = word.rfind(':');
  // With no colon, or one at the very start or end, the whole word is the file and the font is the
  // first.
  if (colon == std::string::npos || colon == 0 || colon + 1 == word.size()) return;
  long n = 0;
  for (size_t i = colon + 1; i < word.size(); ++i) {
    // Neither result has been changed yet, so a path such as C:ART.TDF keeps its colon and font 1.
    if (word[i] < '0' || word[i] > '9') return;
    // Growth stops once n has passed 100000, so a long row of digits cannot overflow: 1234567
    // stays at 123456 and ends as number 0, while "A.TDF:3" gives A.TDF and 3.
    n = n > 100000 ? n : n * 10 + (word[i] - '0');
  }
  file = word.substr(0, colon);
  number = n > 100000 ? 0 : int(n);
}

// The save format the extension names, as the save dialog takes it: ASC is
// ASCII text there, any extension that names no format ANSI.
FileFormat OutputFormat(const std::string& file) {
  std::string extension = ExtensionOf(NameOf(file));
  if (ExtensionFitsFormat(extension, FileFormat::Ascii)) return FileFormat::Ascii;
  return FormatForExtension(extension);
}

// Formats this command refuses as output before it loads the font.
bool IsReadOnly(FileFormat format) {
  return format == FileFormat::Pcb || format == FileFormat::Tnd || format == FileFormat::Adf ||
         format == FileFormat::Idf;
}

// Only the subject is made printable here; a caller that puts a name from inside a file into the
// text does that itself, as for the font's name. The result is 1 whatever the failure, so callers
// return the call directly.
int Fail(const std::string& subject, const std::string& text) {
  std::fprintf(stderr, "cellsmith: %s: %s\n", platform::PrintableText(subject).c_str(),
               text.c_str());
  return 1;
}

}  // namespace

int TdfCommand(int argc, char** argv) {
  std::vector<const char*> args{"--tdf"};
  args.insert(args.end(), argv, argv + argc);
  TdfLine line;
  platform::CommandLineReader reader{&line, ApplyTdfOption, TakeTdfOperand};
  const char* culprit = nullptr;
  platform::CommandLineError error = platform::ParseCommandLine(
      int(args.size()), args.data(), kTdfOptions, kTdfOptionCount, 2, reader, culprit);
  // An answer of 0 or more is the exit code and ends the command; a negative one lets it go on.
  int answer = platform::AnswerCommandLine(kTdfTexts, kTdfOptions, kTdfOptionCount, error, culprit,
                                           line.help, false);
  if (answer >= 0) return answer;
  if (line.operands.size() != 2) {
    platform::PrintUsage(stderr, kTdfTexts, kTdfOptions, kTdfOptionCount);
    return kUsage;
  }
  std::string fontFile;
  int number = 1;
  SplitFontNumber(line.operands[0], fontFile, number);
  const std::string& text = line.operands[1];
  if (text.empty()) {
    std::fprintf(stderr, "cellsmith: the text to draw is empty\n");
    return 1;
  }
  // The name is compared after ":N" has been cut off, so "--out A.TDF A.TDF:2 Hi" is refused as
  // well; SameFile is asked only when the two spellings differ.
  if (!line.out.empty() && (line.out == fontFile || platform::SameFile(line.out, fontFile))) {
    std::fprintf(stderr, "cellsmith: the text would replace %s itself\n",
                 platform::PrintableText(fontFile).c_str());
    return kUsage;
  }
  FileFormat format = OutputFormat(line.out);
  if (!line.out.empty() && IsReadOnly(format)) {
    std::fprintf(stderr,
                 "cellsmith: %s: %s files are read, not written (write ANS, BIN, XB, TD or ASC)\n",
                 platform::PrintableText(line.out).c_str(), DefaultExtension(format));
    return kUsage;
  }
  std::vector<TdfFont> fonts;
  if (int failure = LoadTdf(fontFile, fonts)) return Fail(fontFile, ReadFailureText(failure));
  if (number < 1 || size_t(number) > fonts.size()) {
    return Fail(fontFile, "no font " + line.operands[0].substr(fontFile.size() + 1) +
                              " in the file (it holds " + std::to_string(fonts.size()) + ")");
  }
  // Font numbers count from 1 and the vector from 0; the range test above has already turned away
  // 0, the mark of a number too large.
  const TdfFont& font = fonts[size_t(number - 1)];
  TdfTextSize size = MeasureTdfText(font, text);
  // A text without a single drawable letter ends here, so the canvas below has at least one column
  // and one line.
  if (size.columns == 0 || size.lines == 0) {
    return Fail(fontFile, "the font \"" + platform::PrintableText(font.name) +
                              "\" has none of the text's letters");
  }
  Document document;
  // Wider than a canvas goes, the text is cut at its right edge.
  document.canvas = BlankCanvas(size.columns, size.lines);
  DrawTdfText(document.canvas, font, text, 0, 0, TdfLook{});
  NormalizeCells(document.canvas);
  if (!line.out.empty()) {
    if (int failure = SaveArtwork(document, format, line.out)) {
      return Fail(line.out, ArtworkErrorText(failure));
    }
    return 0;
  }
  std::string out = EncodeUtf8Ansi(document, Utf8AnsiLook{});
  // Standard output is buffered, so a full disk may show only at the flush; both results are
  // needed to tell that the text got out.
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "cellsmith: standard output: write error\n");
    return 1;
  }
  return 0;
}

}  // namespace cellsmith
