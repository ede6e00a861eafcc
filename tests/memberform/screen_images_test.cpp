// Every label and field of the forms stands where the program puts the
// cursor for it, in the colours the applicant sees.
#include "memberform/screen_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace memberform {
namespace {

// Plain character pointers: a table of std::string members trips GCC 12's
// maybe-uninitialized warning in optimised builds.
struct Text {
  int column;  // 1-based
  int row;
  const char* text;
};

// One input field as drawn: a run of marker cells on a single row, one for each character it has
// room for.
struct Field {
  int column;  // 1-based, the first marker
  int row;
  int markers;
};

uint8_t CharOf(const ScreenImage& image, int column, int row) {
  // An image is rows of 80 cells with two bytes each, the character and then its attribute, so a
  // row takes 160 bytes. Column 7, row 6 is at 5 * 160 + 6 * 2 = 812, with its attribute at 813.
  // Nothing checks the range: column 0 would read the last cell of the row above.
  return image[size_t((row - 1) * 160 + (column - 1) * 2)];
}
uint8_t AttrOf(const ScreenImage& image, int column, int row) {
  return image[size_t((row - 1) * 160 + (column - 1) * 2 + 1)];
}

void ExpectText(const ScreenImage& image, const Text& t, uint8_t attr) {
  // The length comes from the terminating zero, and the text must fit on its row, because the
  // column just counts on and is not wrapped.
  const std::string text = t.text;
  for (size_t i = 0; i < text.size(); ++i) {
    int column = t.column + int(i);
    // The cast matters for bytes above 0x7F, which would be negative where char is signed and
    // never equal the image's unsigned byte.
    EXPECT_EQ(CharOf(image, column, t.row), uint8_t(text[i]))
        << "\"" << text << "\" at column " << column << " row " << t.row;
    EXPECT_EQ(AttrOf(image, column, t.row), attr)
        << "\"" << text << "\" at column " << column << " row " << t.row;
  }
}

// Exactly the given run of markers: the cells on either side are none.
void ExpectField(const ScreenImage& image, const Field& f) {
  for (int i = 0; i < f.markers; ++i) {
    // 0xFE is the small solid square of the DOS character set, and attribute 0x08 draws it dark
    // grey on black.
    EXPECT_EQ(CharOf(image, f.column + i, f.row), 0xFE) << "field " << f.column << "," << f.row;
    EXPECT_EQ(AttrOf(image, f.column + i, f.row), 0x08) << "field " << f.column << "," << f.row;
  }
  // The field must start at column 2 or later for this cell to be on the same row. With {32, 7, 2}
  // the markers are in 32 and 33, and neither 31 nor 34 may hold one.
  EXPECT_NE(CharOf(image, f.column - 1, f.row), 0xFE) << "field " << f.column << "," << f.row;
  // column + markers is the first cell after the run; it is looked at only if it is still on the
  // row, since column 81 would be the next row's first cell.
  if (f.column + f.markers <= 80) {
    EXPECT_NE(CharOf(image, f.column + f.markers, f.row), 0xFE)
        << "field " << f.column << "," << f.row;
  }
}

// Labels drawn on all four forms, whatever the type: the left half starts at column 7 and the
// right half at column 40.
const std::vector<Text> kCommonLabels = {
    {7, 6, "Handle:"},
    {7, 7, "Two-letter abbreviation:"},
    {7, 8, "Old handle:"},
    {7, 9, "Real name:"},
    {7, 10, "Voice phone #:"},
    {7, 11, "Data phone #:"},
    {7, 12, "City/state:"},
    {7, 13, "Country:"},
    {7, 14, "Internet address:"},
    {40, 6, "Age:"},
    {40, 7, "Years BBS'ing:"},
    {40, 8, "Years computing:"},
    {40, 9, "Computer type:"},
    {40, 10, "Modem type:"},
    {40, 11, "National groups you have been in:"},
    {40, 13, "Present affiliations:"},
};

// Listed in the order of the labels above. A field normally starts one blank after its label:
// "Handle:" fills 7-13, so its field starts at 15. The Internet address, national groups and
// affiliations have theirs on the row below the label.
const std::vector<Field> kCommonFields = {
    {15, 6, 22},  {32, 7, 2},   {19, 8, 18},  {18, 9, 19},  {22, 10, 15}, {21, 11, 16},
    {19, 12, 18}, {16, 13, 21}, {9, 15, 28},  {45, 6, 2},   {55, 7, 2},   {57, 8, 2},
    {55, 9, 20},  {52, 10, 23}, {42, 12, 33}, {42, 14, 33},
};

// What one form adds to the common part. The image is held by pointer, so the table refers to the
// program's own screen and not to a copy.
struct Form {
  const char* name;
  const ScreenImage* image;
  Text title;
  std::vector<Text> labels;
  std::vector<Field> fields;
};

// The field lists have 5, 5, 8 and 5 entries, the same numbers that FormFieldCount adds to the 16
// common fields. A field added to a form has to be counted in both places.
const Form kForms[] = {
    {"courier",
     &kCourierForm,
     {31, 4, "COURiER APPLiCATiON"},
     {{7, 17, "Do you pay for long-distance phone calls?"},
      {7, 18, "Will you be able to call out at least four times per week?"},
      {7, 19, "List the 3 best boards you have access to:"},
      {17, 20, "name"},
      {39, 20, "number"},
      {57, 20, "NUP"},
      {10, 21, "1."},
      {10, 22, "2."},
      {10, 23, "3."}},
     {{49, 17, 3}, {66, 18, 3}, {13, 21, 62}, {13, 22, 62}, {13, 23, 62}}},
    {"distro",
     &kDistroForm,
     {32, 4, "DiSTRO APPLiCATiON"},
     {{7, 17, "Your BBS info:"},
      {9, 18, "NUP:"},
      {9, 19, "Number of nodes:"},
      {40, 18, "Storage (megs):"},
      {40, 19, "BBS software:"},
      {7, 21, "Other groups you are a distro site for:"}},
     {{14, 18, 23}, {26, 19, 2}, {56, 18, 5}, {54, 19, 21}, {9, 22, 66}}},
    {"artist",
     &kArtistForm,
     {32, 4, "ARTiST APPLiCATiON"},
     {{7, 17, "Graphics card:"},
      {7, 18, "Longest ANSi (bytes):"},
      {7, 19, "Longest ANSi (lines):"},
      {7, 20, "Can you do VGA?"},
      {40, 17, "Sound card:"},
      {40, 18, "Do you track?"},
      {40, 19, "Tracking experience (MOD, S3M, etc):"},
      {7, 22, "Prefered subject:"}},
     {{22, 17, 15},
      {29, 18, 8},
      {29, 19, 8},
      {23, 20, 3},
      {52, 17, 23},
      {54, 18, 3},
      {42, 20, 33},
      {25, 22, 50}}},
    {"coder",
     &kCoderForm,
     {33, 4, "CODER APPLiCATiON"},
     {{7, 17, "Programming languages you are fluent in:"},
      {7, 19, "How many loaders have you coded?"},
      {7, 20, "How small can you crunch a loader? (bytes):"},
      {7, 21, "How long do you usually spend on one loader?"},
      {7, 22, "Types of effects you can code (scroll, music, cycle, fading, etc):"}},
     {{9, 18, 66}, {40, 19, 3}, {51, 20, 6}, {52, 21, 23}, {9, 23, 66}}},
};

TEST(ScreenImages, FormsHoldEveryLabelAndFieldInPlace) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const ScreenImage& image = *form.image;
    const std::string title = form.title.text;
    // The title is compared by character only, so its colours may change freely. All four titles
    // stand on row 4.
    for (size_t i = 0; i < title.size(); ++i) {
      EXPECT_EQ(CharOf(image, form.title.column + int(i), 4), uint8_t(title[i]));
    }
    // 0x0F is bright white on black, which sets the labels apart from the dark grey markers.
    for (const Text& label : kCommonLabels) ExpectText(image, label, 0x0F);
    for (const Text& label : form.labels) ExpectText(image, label, 0x0F);
    for (const Field& field : kCommonFields) ExpectField(image, field);
    for (const Field& field : form.fields) ExpectField(image, field);
  }
}

TEST(ScreenImages, TheCourierBoardHeadsStandBetweenDots) {
  // The columns are pairs around the three heads: "name" fills 17-20 between 16 and 21, "number"
  // 39-44 between 38 and 45, and "NUP" 57-59 between 56 and 60.
  for (int column : {16, 21, 38, 45, 56, 60}) {
    EXPECT_EQ(CharOf(kCourierForm, column, 20), 0xFA) << column;
  }
}

TEST(ScreenImages, TheEssayScreenHoldsItsTextsAndTenLines) {
  const std::vector<Text> texts = {
      {8, 4, "Ok, now tell us a little bit about yourself.  Explain why you want"},
      {8, 5, "to join ZuM, what you expect out of the group, and what you can"},
      {8, 6, "contribute.  You have 10 lines."},
      {8, 19, "Once this is done, your info will be saved to a file called"},
      {8, 20, "ZUMxxAPP.TXT, where xx is the 2-letter designation you gave earlier."},
  };
  for (const Text& text : texts) ExpectText(kEssayScreen, text, 0x0F);
  for (int line = 1; line <= 10; ++line) {
    // The ten essay lines take rows 8 to 17.
    int row = 7 + line;
    const std::string number = std::to_string(line) + ".";
    // The numbers are right-aligned so that their dots meet in column 10: "9." starts at column 9
    // and "10." at column 8. Text keeps only the pointer, so the string it points into is a named
    // variable that outlives the call.
    ExpectText(kEssayScreen, {line < 10 ? 9 : 8, row, number.c_str()}, 0x08);
    ExpectField(kEssayScreen, {12, row, 62});
  }
  for (int row = 21; row <= 23; ++row) {
    // Only the presence of text at the left edge is checked here; its wording is left open.
    EXPECT_NE(CharOf(kEssayScreen, 8, row), ' ') << "closing text row " << row;
  }
}

TEST(ScreenImages, TheTitleScreenLeavesTheMenuRowsBlackAndEmpty) {
  for (int row = 19; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(CharOf(kTitleScreen, column, row), ' ') << column << "," << row;
      // The mask 0x70 picks out the background colour bits, so the background must be black while
      // the text colour of these blanks may be anything.
      EXPECT_EQ(AttrOf(kTitleScreen, column, row) & 0x70, 0) << column << "," << row;
    }
  }
  // Counts the cells holding 0xDB, the full block. The test asks for a lower bound and no exact
  // number, so the logo can be redrawn without touching it.
  int logoCells = 0;
  for (int row = 1; row <= 18; ++row) {
    for (int column = 1; column <= 80; ++column)
      logoCells += CharOf(kTitleScreen, column, row) == 0xDB;
  }
  EXPECT_GT(logoCells, 100);  // a bold logo of solid blocks
}

}  // namespace
}  // namespace memberform
