#pragma once
#include <cstddef>
#include <span>

#include "memberform/program_state.h"

namespace memberform {

constexpr size_t kAnswerLimit = 62;
constexpr size_t kAbbreviationLimit = 2;

// One entry of a questionnaire.
struct Question {
  const char* fileLabel;          // the line written into the application file
  int column;                     // field position, 1-based: the first marker
  int row;                        //
  bool abbreviation = false;      // the answer is the abbreviation (2 characters)
  int fields = 1;                 // answers under the one label, one a row from row
  const char* heading = nullptr;  // a line of its own written just before the label
};

struct Questionnaire {
  const char* title;                    // the file's first line
  const ScreenImage* form;              // shown while the questions are asked
  std::span<const Question> questions;  // after the common ones, in order
};

std::span<const Question> CommonQuestions();

// For Courier to Coder.
const Questionnaire& QuestionnaireOf(ApplicationType type);

}  // namespace memberform
