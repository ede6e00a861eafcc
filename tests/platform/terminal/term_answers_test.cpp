/*
 * Checks both halves of the start-up talk with a terminal: the questions StartQuestions writes,
 * and how TakeAnswers reads the replies. TakeAnswers cuts the answers it knows out of the input
 * string, records them in a TerminalAnswers and leaves typed keys behind. The same string and
 * record are passed again as more bytes arrive, until the answer to the closing attributes request
 * sets complete.
 */
#include "platform/terminal/term_answers.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::term {
namespace {

// The attributes request has to stay last, because its answer is what ends the reading: a question
// placed after it could still be unanswered when complete is set.
TEST(TermAnswers, QuestionsEndWithTheAttributeRequest) {
  std::string plain = StartQuestions(false);
  EXPECT_EQ(plain,
            "\x1bP$q q\x1b\\"
            "\x1b[?1000$p\x1b[?1002$p\x1b[?1003$p\x1b[?1006$p\x1b[?1036$p\x1b[?1039$p"
            "\x1b[?1049$p\x1b[?1016$p\x1b[c");
  std::string colour = StartQuestions(true);
  // The probe sets the foreground to RGB 1, 2, 3, asks for the current attributes back, then
  // resets them so that the odd colour does not stay in use.
  EXPECT_NE(colour.find("\x1b[38;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m"), std::string::npos);
  EXPECT_EQ(colour.substr(colour.size() - 3), "\x1b[c");
}

TEST(TermAnswers, ReadsWhetherPixelReportsAreKnown) {
  const struct {
    std::string input;
    int state;
  } cases[] = {
      {"\x1b[?1016;2$y\x1b[?62c", 2},  // known, off
      {"\x1b[?1016;0$y\x1b[?62c", 0},  // not recognised
      {"\x1b[?62c", 0},                // not answered
  };
  for (const auto& c : cases) {
    // TakeAnswers edits the string it is given, so each case works on a copy.
    std::string input = c.input;
    TerminalAnswers answers;
    TakeAnswers(input, answers);
    EXPECT_TRUE(answers.complete);
    EXPECT_EQ(answers.pixelMouseMode, c.state) << c.input.substr(1);
    EXPECT_EQ(input, "");
  }
}

// What xterm 379 answers, byte for byte, and what others do.
TEST(TermAnswers, ReadsWhatTerminalsAnswer) {
  const struct {
    const char* name;
    std::string input;
    bool complete;
    int cursorStyle;
    bool rgb;
    int meta1036, mouse1000;
    // Here -1 means that no answer came and 0 that the terminal does not know the mode. The Meta
    // and mouse states read 0 in both situations.
    int alternate = -1;
  } cases[] = {
      {"stock xterm",
       "\x1bP1$r2 q\x1b\\\x1b[?1000;2$y\x1b[?1036;2$y\x1bP1$r0;38:2::1:2:3m\x1b\\"
       "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
       true, 2, true, 2, 2},
      {"semicolon RGB form, Meta set", "\x1bP1$r38;2;1;2;3m\x1b\\\x1b[?1036;1$y\x1b[?62c", true, -1,
       true, 1, 0},
      {"RGB mapped to a palette index", "\x1bP1$r38;5;16m\x1b\\\x1b[?62c", true, -1, false, 0, 0},
      {"request not known", "\x1bP0$r\x1b\\\x1b[?1;2c", true, -1, false, 0, 0},
      {"only the attributes", "\x1b[?6c", true, -1, false, 0, 0},
      {"nothing yet", "", false, -1, false, 0, 0},
      {"cut short", "\x1bP1$r2 q\x1b\\\x1b[?64;1", false, 2, false, 0, 0},
      {"steady bar, mouse permanently set", "\x1bP1$r6 q\x1b\\\x1b[?1000;3$y\x1b[?1c", true, 6,
       false, 0, 3},
      {"style out of range", "\x1bP1$r9 q\x1b\\\x1b[?1c", true, -1, false, 0, 0},
      {"alternate screen reset", "\x1b[?1049;2$y\x1b[?1c", true, -1, false, 0, 0, 2},
      {"alternate screen not known", "\x1b[?1049;0$y\x1b[?1c", true, -1, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    std::string input = c.input;
    TerminalAnswers answers;
    TakeAnswers(input, answers);
    // The cut short case shows that the two are independent: the cursor style is already recorded
    // as 2 while complete is still false.
    EXPECT_EQ(answers.complete, c.complete) << c.name;
    EXPECT_EQ(answers.cursorStyle, c.cursorStyle) << c.name;
    EXPECT_EQ(answers.rgbColour, c.rgb) << c.name;
    EXPECT_EQ(answers.metaModes[0], c.meta1036) << c.name;
    EXPECT_EQ(answers.mouseModes[0], c.mouse1000) << c.name;
    EXPECT_EQ(answers.alternateScreen, c.alternate) << c.name;
  }
}

// Palette entries as terminals report them, kept only in the plain form
// that leaving sends back.
TEST(TermAnswers, PaletteEntriesAreKeptAsReported) {
  std::string input =
      "\x1b]4;8;rgb:5050/5050/5050\x1b\\"   // ST
      "\x1b]4;1;rgb:cd/00/00\a"             // BEL, two digits
      "\x1b]4;2;rgb:00/cd\x1b\\"            // a part missing
      "\x1b]4;3;rgb:00/cd/0\x1b[31m\x1b\\"  // a control byte inside
      "\x1b]4;16;rgb:00/00/00\x1b\\"        // not one of the sixteen
      "\x1b]4;4;cmy:0/0/0\x1b\\"            // another form
      "\x1b[?62c";
  std::string rest = input;
  TerminalAnswers answers;
  TakeAnswers(rest, answers);
  EXPECT_TRUE(answers.complete);
  // Rejected palette reports are removed from the input too; left there, they would be taken for
  // typed keys.
  EXPECT_EQ(rest, "");
  EXPECT_EQ(answers.palette[8], "rgb:5050/5050/5050");
  EXPECT_EQ(answers.palette[1], "rgb:cd/00/00");
  // Entries 2, 3 and 4 were reported in forms that are refused, 0 and 15 not at all; both end as
  // an empty string.
  for (int n : {0, 2, 3, 4, 15}) EXPECT_EQ(answers.palette[n], "") << n;
  EXPECT_NE(StartQuestions(true).find("\x1b]4;0;?\x1b\\"), std::string::npos);
  EXPECT_NE(StartQuestions(true).find("\x1b]4;15;?\x1b\\"), std::string::npos);
  EXPECT_EQ(StartQuestions(false).find("\x1b]4;"), std::string::npos);
}

// Questions asked earlier by another part of the program and given up on:
// their attributes answer comes first and does not end these answers.
TEST(TermAnswers, AnAttributesAnswerOwedToEarlierQuestionsIsNotTheEnd) {
  TerminalAnswers answers;
  // One attributes answer is still owed, so the first one in the input only settles that debt. The
  // cursor style behind it is still read, and the second attributes answer completes the set.
  answers.earlierAttributes = 1;
  std::string input = "\x1b[6;17;8t\x1b[?62c\x1bP1$r2 q\x1b\\";
  TakeAnswers(input, answers);
  EXPECT_FALSE(answers.complete);
  EXPECT_EQ(answers.cursorStyle, 2);
  input += "\x1b[?62c";
  TakeAnswers(input, answers);
  EXPECT_TRUE(answers.complete);
}

TEST(TermAnswers, KeysTypedMeanwhileStayAndAnswersMayComeInPieces) {
  TerminalAnswers answers;
  std::string input = "a\x1b[A\x1bP1$r2";
  // An unfinished answer stays in the string whole, so that the next bytes can simply be appended
  // to it.
  TakeAnswers(input, answers);
  EXPECT_EQ(input, "a\x1b[A\x1bP1$r2");  // the answer is still arriving
  // The rest of the style answer arrives, then a typed b and a lone ESC. The ESC may begin another
  // answer, so it is kept, and the next piece does turn it into the attributes answer.
  input += " q\x1b\\b\x1b";
  TakeAnswers(input, answers);
  EXPECT_EQ(answers.cursorStyle, 2);
  EXPECT_EQ(input, "a\x1b[Ab\x1b");
  input += "[?62cz\x1b[B";
  TakeAnswers(input, answers);
  EXPECT_TRUE(answers.complete);
  // What follows the final answer, z and the Down key, stays in typing order behind the earlier
  // keys.
  EXPECT_EQ(input, "a\x1b[Abz\x1b[B");
}

}  // namespace
}  // namespace platform::term
