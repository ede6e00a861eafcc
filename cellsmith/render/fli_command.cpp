/*
 * Runs the two commands that write FLI animations: one from a document's frames, the other from
 * the steps of its making. Both collect their command line in an AnimationLine through ReadLine,
 * then have ReadDocument load the art and its look. The frames are encoded into a byte vector in
 * memory, and the output file is written last, once that has succeeded. Helpers print their own
 * message and return an exit code, which the commands pass straight on.
 */
#include "cellsmith/render/fli_command.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/art_file.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/render/animation_fli.h"
#include "cellsmith/render/art_frames.h"
#include "cellsmith/render/cell_picture.h"
#include "cellsmith/render/fli_writer.h"
#include "cellsmith/render/option_number.h"
#include "platform/files/safe_write.h"
#include "platform/text/command_line.h"
#include "platform/text/utf8_text.h"

namespace cellsmith {
namespace {

// Exit codes: 2 for a command line that cannot be used, 1 for a file that cannot be read, drawn or
// written.
constexpr int kUsage = 2;
constexpr int kFailed = 1;

constexpr char kPictureNote[] =
    "The picture is 320 x 200: each cell 4 x 8 pixels, the 8 x 16 font halved (a\n"
    "pixel the mean colour of its four), in the art's palette. A canvas larger\n"
    "than 80 x 25 shows its top-left 80 x 25 cells, a smaller one stands on black.\n";

const platform::CommandOption kFliOptions[] = {
    platform::kHelpOption,
    {"--rate", "N", 1, 1, "frames a second, 1-70 (the project's own, else 10)"},
};
constexpr int kFliOptionCount = int(sizeof kFliOptions / sizeof kFliOptions[0]);

// This string has to stay defined above kFliTexts, which keeps a pointer into it: objects of one
// source file are initialized in order, so the other way round c_str() would be called on a string
// not yet built. It must not change later either, or the pointer could dangle.
const std::string kFliNotes =
    std::string(kPictureNote) +
    "A project (.CSM) gives each of its frames, its visible layers flattened, at\n"
    "its own frame rate; a flat file is one frame: its art.\n";
const platform::ProgramTexts kFliTexts = {
    "cellsmith",
    "",
    "Usage: cellsmith --fli [--rate N] FILE OUT.FLI\n"
    "Write the frames of FILE (a project, or any art file) as an FLI animation (320 x 200, 256 "
    "colours), which\n"
    "reelpak turns into a program that plays it.\n",
    kFliNotes.c_str(),
};

// ApplyTimelapseOption knows these options by their position, so its cases must follow any change
// of order.
const platform::CommandOption kTimelapseOptions[] = {
    platform::kHelpOption,
    {"--out", "MAKING.FLI", 1, 1, "the animation to write (needed)"},
    {"--steps", "N", 1, 1, "a frame every N steps (default: about 200 frames in all)"},
    {"--rate", "N", 1, 1, "frames a second, 1-70 (the project's own, else 10)"},
};
constexpr int kTimelapseOptionCount = int(sizeof kTimelapseOptions / sizeof kTimelapseOptions[0]);

// As with kFliNotes, the texts below point into this string, so it comes first and stays
// unchanged.
const std::string kTimelapseNotes =
    std::string(kPictureNote) +
    "The first frame is a blank canvas, the last the finished piece. A project\n"
    "(.CSM) plays its steps as they were taken, undone and redone ones too, each\n"
    "frame showing the frame of the animation its last step went to, its visible\n"
    "layers flattened. The layers and frames are those at the end from the first\n"
    "frame, all blank: a layer or frame added later in the making is there from\n"
    "the start, and a step goes to the layer and frame of its number at the end.\n"
    "Art a file held before it became a project comes in at the end. A flat file\n"
    "keeps no steps: its making is drawn a line of the art a step, top to bottom.\n";
const platform::ProgramTexts kTimelapseTexts = {
    "cellsmith",
    "",
    "Usage: cellsmith --timelapse FILE --out MAKING.FLI [--steps N] [--rate N]\n"
    "Write the making of FILE (a project, or any art file), from a blank canvas to the finished "
    "piece, as an\n"
    "FLI animation (320 x 200, 256 colours), which reelpak turns into a program\n"
    "that plays it.\n",
    kTimelapseNotes.c_str(),
};

// What the callbacks gather for either command; --fli leaves steps and out untouched. Zero can
// mean "not given" because the accepted numbers start at 1.
struct AnimationLine {
  bool help = false;
  bool bad = false;  // a value out of range, already reported
  int rate = 0;      // 0: the file's own
  int steps = 0;     // 0: the default
  std::string out;
  std::vector<std::string> operands;
};

// The callbacks return nothing, so a bad value is reported at once and only marked here; ReadLine
// turns the mark into the exit code after the parse.
void Refuse(AnimationLine& line, const char* text) {
  std::fprintf(stderr, "cellsmith: %s\n", text);
  line.bad = true;
}

void TakeRate(AnimationLine& line, const char* value) {
  if (!NumberIn(value, 1, 70, line.rate)) Refuse(line, "--rate takes a number 1-70");
}

// The index counts from the top of kFliOptions: 0 is help, 1 the rate.
void ApplyFliOption(void* context, int index, const char* const* values, int) {
  AnimationLine& line = *static_cast<AnimationLine*>(context);
  if (index == 0) line.help = true;
  if (index == 1) TakeRate(line, values[0]);
}

void ApplyTimelapseOption(void* context, int index, const char* const* values, int) {
  AnimationLine& line = *static_cast<AnimationLine*>(context);
  switch (index) {
    case 0: line.help = true; break;
    case 1: line.out = values[0]; break;
    case 2:
      // The upper limit still fits a 32-bit int, the type of line.steps.
      if (!NumberIn(values[0], 1, 1000000000, line.steps)) {
        Refuse(line, "--steps takes a number from 1");
      }
      break;
    case 3: TakeRate(line, values[0]); break;
  }
}

// Operands keep their order, which FliCommand relies on: the art file first, then the output.
void TakeOperand(void* context, const char* operand) {
  static_cast<AnimationLine*>(context)->operands.push_back(operand);
}

// The parse and its answers: -1 when the command goes on.
int ReadLine(const char* name, int argc, char** argv, const platform::ProgramTexts& texts,
             const platform::CommandOption* options, int optionCount,
             void (*apply)(void*, int, const char* const*, int), size_t operands,
             AnimationLine& line) {
  // The command's name stands at index 0, as a program name does in argv, and the real arguments
  // follow it.
  std::vector<const char*> args{name};
  args.insert(args.end(), argv, argv + argc);
  platform::CommandLineReader reader{&line, apply, TakeOperand};
  const char* culprit = nullptr;
  platform::CommandLineError error = platform::ParseCommandLine(
      int(args.size()), args.data(), options, optionCount, operands, reader, culprit);
  int answer =
      platform::AnswerCommandLine(texts, options, optionCount, error, culprit, line.help, false);
  // The parser's answer goes before the mark of a bad value, so when both apply its exit code is
  // the one returned.
  if (answer >= 0) return answer;
  if (line.bad) return kUsage;
  return -1;
}

// Returns the exit code so that a caller can report and leave in one statement. The subject, often
// a file name from the command line, goes through PrintableText; the text is printed as it stands.
int Fail(const std::string& subject, const std::string& text) {
  std::fprintf(stderr, "cellsmith: %s: %s\n", platform::PrintableText(subject).c_str(),
               text.c_str());
  return kFailed;
}

// The document of the file and its look; 0, or the exit code after saying why.
int ReadDocument(const std::string& file, const std::string& out, Document& document,
                 CellLook& look) {
  // Whatever the spelling: "./a.bin", a link or a second hard link.
  if (out == file || platform::SameFile(out, file)) {
    // Checked before anything is read, so a mistaken output name costs no work and leaves the art
    // as it was.
    return Fail(file, "the animation would replace the file itself");
  }
  std::string notice;
  if (int error = ReadArtFile(document, FolderOf(file), NameOf(file), notice)) {
    return Fail(file, ReadFailureText(error));
  }
  std::string message;
  // The look depends on the document's palette, font and iCE colour, so it can be made only after
  // the read.
  if (!DocumentCellLook(document, look, message)) return Fail(file, message);
  return 0;
}

// --rate, else the project's own (a flat file's is the default).
int RateOf(const AnimationLine& line, const Document& document) {
  // A given rate is at least 1, so 0 here means that --rate was left out.
  return line.rate > 0 ? line.rate : document.stack.frameRate;
}

int WriteOut(const std::string& out, const std::vector<uint8_t>& bytes) {
  // The error is an errno value, hence strerror and not the ReadFailureText used for reading. The
  // message names the output file, not the art.
  if (int error = WriteFliFile(out, bytes)) return Fail(out, std::strerror(error));
  return 0;
}

}  // namespace

int FliCommand(int argc, char** argv) {
  AnimationLine line;
  int answer = ReadLine("--fli", argc, argv, kFliTexts, kFliOptions, kFliOptionCount,
                        ApplyFliOption, 2, line);
  if (answer >= 0) return answer;
  // The parser is given 2 as its operand count, but fewer may still arrive, and both names are
  // needed below.
  if (line.operands.size() != 2) {
    platform::PrintUsage(stderr, kFliTexts, kFliOptions, kFliOptionCount);
    return kUsage;
  }
  const std::string& file = line.operands[0];
  const std::string& out = line.operands[1];
  Document document;
  CellLook look;
  if (int code = ReadDocument(file, out, document, look)) return code;
  std::vector<uint8_t> bytes;
  std::string message;
  // Each frame is asked for with 25 lines at most, the height of the picture, so a tall piece does
  // not have its full length copied for every frame.
  if (!FramesFli(FramesOf(document, kPictureLines), look, FliSpeedFor(RateOf(line, document)),
                 bytes, message)) {
    // Leaving here means the output file has not been touched, since the bytes are written only
    // after all frames are encoded.
    return Fail(file, message);
  }
  return WriteOut(out, bytes);
}

int TimelapseCommand(int argc, char** argv) {
  AnimationLine line;
  int answer = ReadLine("--timelapse", argc, argv, kTimelapseTexts, kTimelapseOptions,
                        kTimelapseOptionCount, ApplyTimelapseOption, 1, line);
  if (answer >= 0) return answer;
  // An empty --out counts as a missing one. The output is an option here and not a second operand,
  // so exactly one operand is expected.
  if (line.operands.size() != 1 || line.out.empty()) {
    platform::PrintUsage(stderr, kTimelapseTexts, kTimelapseOptions, kTimelapseOptionCount);
    return kUsage;
  }
  const std::string& file = line.operands[0];
  Document document;
  CellLook look;
  if (int code = ReadDocument(file, line.out, document, look)) return code;
  Making making;
  // Must follow ReadDocument: the steps are found through the document that it filled, and a
  // project's log is read at this point, which can fail on its own.
  if (int error = StepsOf(document, making)) return Fail(file, ReadFailureText(error));
  // A larger number means fewer frames. With 35 steps and --steps 10 there are five: the blank
  // start, those after steps 10, 20 and 30, and the finished piece.
  int every = line.steps > 0 ? line.steps : DefaultStepsPerFrame(making.steps.size());
  std::vector<uint8_t> bytes;
  std::string message;
  if (!MakingFli(making, every, look, FliSpeedFor(RateOf(line, document)), bytes, message)) {
    // The hint fits because more steps to a frame make a shorter animation; the art itself was
    // read without error by now.
    return Fail(file, message + "; give --steps a larger number");
  }
  return WriteOut(line.out, bytes);
}

}  // namespace cellsmith
