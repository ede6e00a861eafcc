/*
 * Takes an applicant through one questionnaire: the form, the common questions, the type's own
 * questions and the essay. Each answer passes through gState.answer into a line of the working
 * file, which gets its final name only when the essay is complete. A step that fails returns
 * false, and the && chains and early returns carry that straight up without asking further.
 */
#include "memberform/run_application.h"

#include "memberform/application_file.h"
#include "memberform/file_errors.h"
#include "memberform/questionnaires.h"
#include "memberform/screen.h"
#include "memberform/screen_images.h"
#include "platform/text/read_line.h"
#include "platform/text/tty_console.h"

namespace memberform {
namespace {

constexpr int kAnswerForeground = 9;  // light blue
constexpr int kAnswerBackground = 0;
constexpr int kEssayColumn = 12;
constexpr int kEssayFirstRow = 8;
constexpr int kEssayLines = 10;

// Reads one answer at a field into gState.answer, keeping the first limit
// characters.
bool ReadAnswer(int column, int row, size_t limit) {
  platform::ConsoleGoTo(column, row);
  std::string line;
  if (platform::ReadLine(line) == platform::LineEnd::kBreak) return EndOnBreak();
  // A shorter answer is kept whole, an empty one as an empty string; with a limit of 2, "abc"
  // becomes "ab".
  gState.answer = line.substr(0, limit);
  return true;
}

bool WriteAnswerLine() { return WriteFileLine("   " + gState.answer); }

// A question with one field is read before its label is written, so a break at the field leaves no
// label without an answer. With several fields the label goes first and each answer is written
// before the next one replaces gState.answer.
bool AskQuestion(const Question& question) {
  size_t limit = question.abbreviation ? kAbbreviationLimit : kAnswerLimit;
  if (question.fields > 1) {
    if (!WriteFileLine(question.fileLabel)) return false;
    for (int f = 0; f < question.fields; ++f) {
      if (!ReadAnswer(question.column, question.row + f, limit) || !WriteAnswerLine()) return false;
    }
    return true;
  }
  if (!ReadAnswer(question.column, question.row, limit)) return false;
  // Copied now because the next answer overwrites gState.answer, while the abbreviation is needed
  // after the essay for the file name.
  if (question.abbreviation) gState.abbreviation = gState.answer;
  if (question.heading != nullptr && !WriteFileLine(question.heading)) return false;
  return WriteFileLine(question.fileLabel) && WriteAnswerLine();
}

bool AskAll(std::span<const Question> questions) {
  for (const Question& question : questions) {
    if (!AskQuestion(question)) return false;
  }
  return true;
}

}  // namespace

bool RunApplication(ApplicationType type) {
  const Questionnaire& questionnaire = QuestionnaireOf(type);
  if (!ShowScreenImage(*questionnaire.form)) return EndOnBreak();
  if (!CreateWorkingFile()) return false;
  if (!WriteFileLine(questionnaire.title) || !WriteFileLine("")) return false;
  // The common questions come first also because they set the answer colours that the later
  // questions use.
  return AskCommonQuestions() && AskAll(questionnaire.questions) && AskEssay();
}

bool AskCommonQuestions() {
  platform::ConsoleSetColours(kAnswerForeground, kAnswerBackground);
  return AskAll(CommonQuestions());
}

bool AskEssay() {
  if (!ShowScreenImage(kEssayScreen)) return EndOnBreak();
  if (!WriteFileLine("Essay section:")) return false;
  for (int line = 0; line < kEssayLines; ++line) {
    // The ten answers go to rows 8 to 17, beside the line numbers on the essay screen.
    if (!ReadAnswer(kEssayColumn, kEssayFirstRow + line, kAnswerLimit) || !WriteAnswerLine()) {
      return false;
    }
  }
  SetCursorShape(CursorShape::Off);
  platform::Key key;
  // The key itself is not used; the wait keeps the closing notes on the screen.
  if (!platform::ConsoleReadKey(key)) return EndOnBreak();
  if (!CloseWorkingFile()) return false;
  // "AB" gives "ZUMABAPP.TXT"; an empty abbreviation gives "ZUMAPP.TXT".
  gState.finalFileName = "ZUM" + gState.abbreviation + "APP.TXT";
  return RenameWorkingFile(gState.finalFileName);
}

}  // namespace memberform
