#include "platform/terminal/term_images.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/term_answers.h"

namespace platform::term {
namespace {

TEST(TermImages, Base64PadsToWholeGroups) {
  const struct {
    std::string bytes, text;
  } cases[] = {
      {"", ""},
      {"M", "TQ=="},
      {"Ma", "TWE="},
      {"Man", "TWFu"},
      {std::string("\xff\x00\x10", 3), "/wAQ"},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64(c.bytes), c.text) << c.text;
}

TEST(TermImages, ATransferGoesInChunksWithTheKeysOnTheFirst) {
  std::string out;
  AppendKittyTransfer("a=t,i=7", std::string(4096 + 8, 'A'), out);
  EXPECT_EQ(out, "\x1b_Ga=t,i=7,m=1,q=2;" + std::string(4096, 'A') + "\x1b\\" +
                     "\x1b_Gm=0,q=2;AAAAAAAA\x1b\\");
}

// The kitty query goes only where asked, before the attributes request, and
// its OK answer is taken out of the input, not typed.
TEST(TermImages, TheQueryIsAskedWhereToldAndItsAnswerRead) {
  EXPECT_EQ(StartQuestions(false).find("\x1b_G"), std::string::npos);
  std::string asked = StartQuestions(false, true);
  const std::string end = "\x1b_Gi=5372,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c";
  ASSERT_GT(asked.size(), end.size());
  EXPECT_EQ(asked.substr(asked.size() - end.size()), end);
  const struct {
    std::string input;
    bool kitty;
  } cases[] = {
      {"\x1b_Gi=5372;OK\x1b\\\x1b[?62c", true},
      {"\x1b_Gi=5372;ENOENT:no such\x1b\\\x1b[?62c", false},
      {"\x1b_Gi=3713;OK\x1b\\\x1b[?62c", false},  // the player's question, not this one
      {"\x1b[?62c", false},
  };
  for (const auto& c : cases) {
    std::string input = c.input + "x";
    TerminalAnswers answers;
    TakeAnswers(input, answers);
    EXPECT_EQ(answers.kittyImages, c.kitty) << c.input.substr(1);
    EXPECT_TRUE(answers.complete);
    EXPECT_EQ(input, "x");
  }
}

// Written out by hand: cells of 8 x 16 of the text mode's pixels, the
// picture cut to the area on the terminal and scaled to its cells, placed
// below cells with backgrounds of their own, the cursor kept.
TEST(TermImages, APlacementCutsThePictureToTheAreaOnTheTerminal) {
  ReferencePlacement p;
  p.areaColumns = 80;
  p.areaRows = 22;
  const struct {
    const char* what;
    int column, row, scale, topRow, shownRows;
    std::string out;
  } cases[] = {
      {"whole, at 100 %: 160 x 64 pixels are 20 x 4 cells", 2, 1, 100, 0, 25,
       "\x1b"
       "7\x1b[2;3H\x1b_Ga=p,i=5371,p=1,x=0,y=0,w=160,h=64,c=20,r=4,z=-1073741825,C=1,"
       "q=2\x1b\\\x1b"
       "8"},
      {"half off the left and top edges, at 50 %", -5, -1, 50, 0, 25,
       "\x1b"
       "7\x1b[1;1H\x1b_Ga=p,i=5371,p=1,x=80,y=32,w=80,h=32,c=5,r=1,z=-1073741825,C=1,"
       "q=2\x1b\\\x1b"
       "8"},
      {"at 200 %, cut at the area's last row; the end mid-cell goes to its edge", 70, 18, 200, 0,
       25,
       "\x1b"
       "7\x1b[19;71H\x1b_Ga=p,i=5371,p=1,x=0,y=0,w=40,h=32,c=10,r=4,z=-1073741825,C=1,"
       "q=2\x1b\\\x1b"
       "8"},
      {"a terminal panned to row 3 shows rows 3 on", 0, 1, 100, 3, 10,
       "\x1b"
       "7\x1b[1;1H\x1b_Ga=p,i=5371,p=1,x=0,y=32,w=160,h=32,c=20,r=2,z=-1073741825,C=1,"
       "q=2\x1b\\\x1b"
       "8"},
      {"wholly off the area", 80, 0, 100, 0, 25, "\x1b_Ga=d,d=i,i=5371,q=2\x1b\\"},
  };
  for (const auto& c : cases) {
    p.column = c.column;
    p.row = c.row;
    p.scalePercent = c.scale;
    std::string out;
    AppendReferencePlacement(p, 160, 64, c.topRow, c.shownRows, 80, out);
    EXPECT_EQ(out, c.out) << c.what;
  }
}

}  // namespace
}  // namespace platform::term
