/*
 * Keeps the questionnaires as constant tables: one list of questions common to all applications
 * and one list for each type, tied to its title and form. An entry pairs a line for the
 * application file with the screen position where its answer is typed, so the positions have to
 * agree with the field markers drawn in the form images. The order of the entries is both the
 * order of asking and the order of lines in the file.
 */
#include "memberform/questionnaires.h"

#include "memberform/screen_images.h"

namespace memberform {
namespace {

// The file labels are the application file's text as the group receives it,
// spellings included.
constexpr Question kCommon[] = {
    {"Handle:", 15, 6},
    {"Two-letter abbreviation for us to use:", 32, 7, true},
    {"Old handle:", 19, 8},
    {"Real name:", 18, 9},
    {"Voice phone #:", 22, 10},
    {"Data phone #:", 21, 11},
    {"City/state:", 19, 12},
    {"Country:", 16, 13},
    {"Internet address:", 9, 15},
    {"Age:", 45, 6},
    {"Years BBS-ing:", 55, 7},
    {"Years computing:", 57, 8},
    {"Computer type:", 55, 9},
    {"Modem type:", 52, 10},
    {"National groups you have been in:", 42, 12},
    {"Present affilitations:", 42, 14},
};

// The last entry takes three answers under its one label, read at column 13 in rows 21, 22 and 23.
constexpr Question kCourier[] = {
    {"Do you pay for long-distance phone calls?", 49, 17},
    {"Will you be able to call out at least four times per week?", 66, 18},
    {"List the 3 best boards you have access to:", 13, 21, false, 3},
};

// The heading of the first entry puts "Your BBS info:" on its own line ahead of "NUP:" and its
// answer.
constexpr Question kDistro[] = {
    {"NUP:", 14, 18, false, 1, "Your BBS info:"},
    {"Number of nodes:", 26, 19},
    {"Storage (megs):", 56, 18},
    {"BBS Software:", 54, 19},
    {"Other groups you are a distro for:", 9, 22},
};

constexpr Question kArtist[] = {
    {"Graphics card:", 22, 17},
    {"Longest ANSi (bytes):", 29, 18},
    {"Longest ANSi (lines):", 29, 19},
    {"Can you do VGA?", 23, 20},
    {"Soundcard:", 52, 17},
    {"Do you track?", 54, 18},
    {"Tracking experience (MOD, S3M, etc):", 42, 20},
    {"Prefered subject:", 25, 22},
};

constexpr Question kCoder[] = {
    {"Programming languages you are fluent in:", 9, 18},
    {"How many loaders have you coded?", 40, 19},
    {"How small can you crunch a loader?", 51, 20},
    {"How long do you usually spend on one loader?", 52, 21},
    {"Types of effects you can code (scroll, music, cycle, fading, etc):", 9, 23},
};

// Indexed by ApplicationType - 1.
const Questionnaire kQuestionnaires[] = {
    {"COURiER APPLiCATiON", &kCourierForm, kCourier},
    {"DiSTRO APPLiCATiON", &kDistroForm, kDistro},
    {"ARTiST APPLiCATiON", &kArtistForm, kArtist},
    {"CODER APPLiCATiON", &kCoderForm, kCoder},
};

}  // namespace

std::span<const Question> CommonQuestions() { return kCommon; }

const Questionnaire& QuestionnaireOf(ApplicationType type) {
  // Courier (1) gives index 0 and Coder (4) index 3. None would give -1, so the caller has to rule
  // it out first.
  return kQuestionnaires[int(type) - 1];
}

}  // namespace memberform
