/*
 * Checks what keys do in the editor's dialogs, first by asking key maps directly and then by
 * running the editor headless on scripted keys. The lookup tests walk a hand-written table and
 * lines of key-file text through the map functions and compare the actions that come out. The
 * running tests place callbacks between the keys of a script, so the screen is read while a dialog
 * or its help is still open, and the copies are judged after the run. Whether the editor ended is
 * told by which way RunEditor is left: a return, or an exception when the script runs dry.
 */
#include "cellsmith/dialogs/dialog_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cellsmith/app/dialog_key_rows.h"
#include "cellsmith/app/key_file.h"
#include "cellsmith/app/key_help.h"
#include "cellsmith/app/main_loop.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/dialog_run.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::CharAt;
using namespace cellsmith::testing;
using A = DialogAction;
using D = DialogMode;

Key Ext(ScanCode code) { return platform::ExtendedKey(code); }
// The cast gives CharKey the code as 0 to 255, even where char is signed and a high character
// would be negative.
Key Char(char c) { return platform::CharKey(uint8_t(c)); }
const Key kAltH = Ext(ScanCode::AltH);
// J is the tenth letter, so Ctrl+J is code 10, which is '\n'. It must stay a different key from
// kEnterKey: the cases below bind Ctrl+J but expect Enter to be refused.
const Key kCtrlJ = Char('\n');

// Every key each dialog answered to before its keys were rows of the map,
// written out by hand: the dialog, the key and what it did there.
struct DialogKeyCase {
  DialogMode mode;
  Key key;
  DialogAction action;
};

// Rows ending in kNone matter as much as the others: they pin keys a dialog must ignore. Enter
// means yes in the Exit prompt but nothing in the Close prompt, and Alt+H does nothing in the key
// help, so help never opens over itself.
const DialogKeyCase kTodaysKeys[] = {
    {D::kExitPrompt, Char('Y'), A::kYes},
    {D::kExitPrompt, Char('y'), A::kYes},
    {D::kExitPrompt, kEnterKey, A::kYes},
    {D::kExitPrompt, Char('N'), A::kNo},
    {D::kExitPrompt, Char('n'), A::kNo},
    {D::kExitPrompt, kEscKey, A::kNo},
    {D::kExitPrompt, Char('S'), A::kShell},
    {D::kExitPrompt, Char('s'), A::kShell},
    {D::kExitPrompt, Char('Q'), A::kNone},
    {D::kClosePrompt, Char('S'), A::kSave},
    {D::kClosePrompt, Char('s'), A::kSave},
    {D::kClosePrompt, Char('D'), A::kDiscard},
    {D::kClosePrompt, Char('d'), A::kDiscard},
    {D::kClosePrompt, kEscKey, A::kLeave},
    {D::kClosePrompt, kEnterKey, A::kNone},
    {D::kColourPicker, kUpKey, A::kUp},
    {D::kColourPicker, kDownKey, A::kDown},
    {D::kColourPicker, kLeftKey, A::kLeft},
    {D::kColourPicker, kRightKey, A::kRight},
    {D::kColourPicker, kEnterKey, A::kTake},
    {D::kColourPicker, kEscKey, A::kLeave},
    {D::kColourPicker, Char(' '), A::kNone},
    {D::kOptions, kUpKey, A::kUp},
    {D::kOptions, kDownKey, A::kDown},
    {D::kOptions, kLeftKey, A::kSwitch},
    {D::kOptions, kRightKey, A::kSwitch},
    {D::kOptions, kEnterKey, A::kLeave},
    {D::kOptions, kEscKey, A::kLeave},
    {D::kFileMenu, kUpKey, A::kUp},
    {D::kFileMenu, kDownKey, A::kDown},
    {D::kFileMenu, kEnterKey, A::kTake},
    {D::kFileMenu, kEscKey, A::kLeave},
    {D::kFileMenu, kLeftKey, A::kNone},
    {D::kSaveFormat, Char('B'), A::kBinary},
    {D::kSaveFormat, Char('b'), A::kBinary},
    {D::kSaveFormat, Char('I'), A::kAscii},
    {D::kSaveFormat, Char('A'), A::kAnsi},
    {D::kSaveFormat, Char('T'), A::kTheDraw},
    {D::kSaveFormat, Char('X'), A::kXBin},
    {D::kSaveFormat, Char('u'), A::kUtf8Ansi},
    {D::kSaveFormat, kEnterKey, A::kTake},
    {D::kSaveFormat, kEscKey, A::kLeave},
    {D::kSaveFormat, Char('Z'), A::kNone},
    {D::kFileBrowser, kUpKey, A::kUp},
    {D::kFileBrowser, kDownKey, A::kDown},
    {D::kFileBrowser, kLeftKey, A::kLeft},
    {D::kFileBrowser, kRightKey, A::kRight},
    {D::kFileBrowser, Ext(ScanCode::PgUp), A::kPageUp},
    {D::kFileBrowser, Ext(ScanCode::PgDn), A::kPageDown},
    {D::kFileBrowser, kEnterKey, A::kTake},
    {D::kFileBrowser, kEscKey, A::kLeave},
    {D::kFileBrowser, Char('P'), A::kPath},
    {D::kFileBrowser, Char('p'), A::kPath},
    {D::kFileBrowser, Char('M'), A::kFilespec},
    {D::kFileBrowser, Char('m'), A::kFilespec},
    {D::kKeyHelp, Ext(ScanCode::PgDn), A::kForward},
    {D::kKeyHelp, Char(' '), A::kForward},
    {D::kKeyHelp, kDownKey, A::kForward},
    {D::kKeyHelp, kRightKey, A::kForward},
    {D::kKeyHelp, Ext(ScanCode::PgUp), A::kBack},
    {D::kKeyHelp, kUpKey, A::kBack},
    {D::kKeyHelp, kLeftKey, A::kBack},
    {D::kKeyHelp, kEscKey, A::kLeave},
    {D::kKeyHelp, kEnterKey, A::kLeave},
    {D::kKeyHelp, kAltH, A::kNone},
};

// Through the editor's map, and through the defaults a dialog run alone
// answers to: the same table, the same answers.
TEST(DialogKeys, TodaysKeysReachTheirActionsThroughTheMap) {
  for (const DialogKeyCase& c : kTodaysKeys) {
    std::string shown = KeyName(c.key) + " in mode " + std::to_string(int(c.mode));
    EXPECT_EQ(DialogActionInMap(DefaultKeyMap(), c.mode, c.key), c.action) << shown;
    EXPECT_EQ(DialogActionOf(c.mode, c.key), c.action) << shown;
    // An ignored key need not have a row in the map, so the checks on the row are only for keys
    // that do something.
    if (c.action == A::kNone) continue;
    const KeyRow* row = FindKeyRow(DefaultKeyMap(), KeyModeOfDialog(c.mode), c.key);
    // This has to be an ASSERT because the next line reads through the pointer. A missing row
    // therefore ends the test, and later cases in the table go unchecked.
    ASSERT_NE(row, nullptr) << shown;
    // Converting to std::string compares the text; comparing the bare pointer with a literal would
    // compare addresses.
    EXPECT_NE(std::string(row->description), "") << shown;
  }
  // Alt+H shows the keys in every dialog but the key help itself.
  for (D mode : {D::kExitPrompt, D::kClosePrompt, D::kColourPicker, D::kOptions, D::kFileMenu,
                 D::kSaveFormat, D::kFileBrowser}) {
    EXPECT_EQ(DialogActionInMap(DefaultKeyMap(), mode, kAltH), A::kHelp) << int(mode);
  }
}

// A dialog's command names are its own: --keys lists each, and a key file
// line reaches that dialog alone.
TEST(DialogKeys, KeysListsTheDialogsCommands) {
  std::string list = CommandListText();
  for (const char* name : {"exit-yes ", "close-discard ", "colours-take ", "options-switch ",
                           "file-menu-take ", "save-xbin ", "browse-filespec ", "help-forward "}) {
    // The newline before and the space after pin a whole command name at the start of a line. A
    // longer name that merely begins with "exit-yes", or a mention in the middle of a line, does
    // not match.
    EXPECT_NE(list.find(std::string("\n") + name), std::string::npos) << name;
  }
  // The table above has both 'Y' and 'y' for this command, yet the list is expected to show a
  // single Y beside Enter.
  EXPECT_NE(list.find("Y, Enter (Exit prompt)"), std::string::npos) << list;
}

// A key file may add keys to a dialog's commands, never take the keys the
// dialog has (Enter, Esc, its letters, Alt+H) nor a key that types on the
// canvas.
TEST(DialogKeys, AKeyFileAddsKeysButKeepsTheDialogsOwn) {
  // The same key can pass or fail depending on the command. Ctrl+J is free in the Exit prompt, so
  // "exit-yes" may have it, but "undo" works on the canvas, where Ctrl+J types a character.
  // Likewise q is accepted because Q has no action in the Exit prompt, while N and y already
  // answer it.
  const struct {
    const char* line;
    const char* problem;  // "" when the line counts
  } cases[] = {
      {"Ctrl+J exit-yes", ""},
      {"F12 colours-take", ""},
      {"q exit-no", ""},
      {"N exit-yes", "N is fixed and cannot be bound to a command"},
      {"y exit-no", "y is fixed and cannot be bound to a command"},
      {"Enter exit-no", "Enter is fixed and cannot be bound to a command"},
      {"Esc close-save", "Esc is fixed and cannot be bound to a command"},
      {"Alt+H exit-yes", "Alt+H is fixed and cannot be bound to a command"},
      {"Ctrl+J undo", "Ctrl+J is fixed and cannot be bound to a command"},
  };
  for (const auto& c : cases) {
    KeyMap keys = KeyMapFromText(std::string(c.line) + "\n", "keys");
    if (c.problem[0] == '\0') {
      EXPECT_TRUE(keys.problems.empty()) << c.line << ": " << KeyFileNotice(keys);
    } else {
      // The count is asserted before the first problem is indexed, since reading element 0 of an
      // empty vector is undefined.
      ASSERT_EQ(keys.problems.size(), 1u) << c.line;
      EXPECT_EQ(keys.problems[0], std::string("keys:1: ") + c.problem);
    }
  }
  // With both lines in one file, the added keys must work beside the dialog's own Y and Enter. The
  // file binds a small q and the lookup below uses a capital Q, so a bound letter has to answer in
  // either case.
  KeyMap keys = KeyMapFromText("Ctrl+J exit-yes\nq exit-no\n", "keys");
  EXPECT_EQ(DialogActionInMap(keys, D::kExitPrompt, kCtrlJ), A::kYes);
  EXPECT_EQ(DialogActionInMap(keys, D::kExitPrompt, Char('Q')), A::kNo);
  EXPECT_EQ(DialogActionInMap(keys, D::kExitPrompt, Char('Y')), A::kYes);
  EXPECT_EQ(DialogActionInMap(keys, D::kExitPrompt, kEnterKey), A::kYes);
  // Elsewhere Ctrl+J has no row: it still types.
  EXPECT_EQ(FindKeyRow(keys, KeyMode::kCanvas, kCtrlJ), nullptr);
}

// True when the editor ended (the Exit prompt answered exit) before the
// script ran out.
bool EditorExits(const Keys& script, const KeyMap& keys) {
  // The session has to exist before the editor starts and lasts until either return, so each call
  // runs on a fresh script.
  platform::headless::Session session(ScriptOf(script), {});
  try {
    // An editor that is still running asks for a key beyond the last one, and the headless
    // platform throws ScriptExhausted. Getting past this call is therefore the proof that the
    // editor ended by itself.
    RunEditor("", keys);
    return true;
  } catch (const platform::headless::ScriptExhausted&) {
    return false;
  }
}

TEST(DialogKeys, AKeyFilesKeyForExitEndsTheEditorFromThePrompt) {
  KeyMap bound = KeyMapFromText("Ctrl+J exit-yes\n", "keys");
  ASSERT_TRUE(bound.problems.empty()) << KeyFileNotice(bound);
  EXPECT_TRUE(EditorExits({kAltX, kCtrlJ}, bound));
  EXPECT_TRUE(EditorExits({kAltX, Char('Y')}, bound));
  EXPECT_TRUE(EditorExits({kAltX, kEnterKey}, bound));
  // N only closes the prompt, so the editor goes on and runs out of keys.
  EXPECT_FALSE(EditorExits({kAltX, Char('N')}, bound));
  // The same two keys as in the first check, but with the default map: the prompt ignores Ctrl+J.
  // This shows that the line in the key file, and nothing else, made it an answer.
  EXPECT_FALSE(EditorExits({kAltX, kCtrlJ}, DefaultKeyMap()));
}

std::string WholeScreen() { return ScreenGlyphs(0, 24); }

bool Shows(const std::string& text) { return WholeScreen().find(text) != std::string::npos; }

// The 0-based cells holding a bright green "[" in the foreground grid.
std::vector<std::pair<int, int>> ForegroundBrackets() {
  std::vector<std::pair<int, int>> found;
  for (int r = 3; r <= 12; ++r) {
    for (int c = 3; c <= 26; ++c) {
      // Attribute 10 is green (2) plus the bright bit (8) on black. Testing the colour as well as
      // the character leaves out any other "[" drawn in this area. Cells are collected row by row,
      // so two results can be compared with ==.
      if (CharAt(r, c) == '[' && AttrAt(r, c) == 10) found.emplace_back(r, c);
    }
  }
  return found;
}

TEST(DialogKeys, AltHInTheColourPickerShowsItsKeysAndEscGoesBackToIt) {
  std::vector<std::pair<int, int>> before, after;
  std::string help;
  // This starts true, and pickerBack below starts false, so that a callback which never runs makes
  // the test fail instead of passing unnoticed.
  bool pickerUnderHelp = true;
  // From swatch 7: two left and one down is swatch 13, bright magenta.
  Script script = ScriptOf({kAltC, kLeftKey, kLeftKey, kDownKey});
  script.Call([&] { before = ForegroundBrackets(); });
  script.Key(kAltH);
  script.Call([&] {
    help = WholeScreen();
    pickerUnderHelp = Shows("Colors [Fore]:");
  });
  script.Key(kEscKey);
  bool pickerBack = false;
  script.Call([&] {
    after = ForegroundBrackets();
    // Swatch 15, white, as the step drew it.
    pickerBack = Shows("Colors [Fore]:") && CharAt(6, 25) == 219 && AttrAt(6, 25) == 15;
  });
  // The first Enter takes the foreground and the second the background, after which x types on the
  // canvas. Had Esc closed the picker along with the help, these Enters would have moved the
  // cursor and x would not be in the top left cell.
  script.Key(kEnterKey).Key(kEnterKey).Keys("x");
  RunEditorWith(std::move(script));
  for (const char* line :
       {"Keys choosing a colour:", "Up", "the brackets up a row", "Down", "Left", "Right", "Enter",
        "take the swatch in brackets", "Esc", "keep the colour the step started with"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
  }
  EXPECT_FALSE(pickerUnderHelp) << help;
  EXPECT_TRUE(pickerBack);
  // Exactly one bracket is required first, because two empty lists would also compare equal on the
  // next line.
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(after, before);
  // Swatch 13 is held in two parts, colour 5 and the bright bit 8. From 7, two steps left give 5
  // and one row down adds 8.
  EXPECT_EQ(Session().foreground, 5);
  EXPECT_EQ(Session().bright, 8);
  EXPECT_EQ(DocCell(0, 0)[0], 'x');
}

// In every dialog of the map Alt+H shows that dialog's keys over it, and
// Esc gives the dialog back, still open.
TEST(DialogKeys, AltHInEachDialogShowsItsKeys) {
  // The keys in open must leave the dialog on the screen, since Alt+H comes straight after them.
  // The Close prompt needs an 'a' typed first, because it asks only about unsaved art, and the
  // background picker is reached by taking a foreground with Enter.
  const struct {
    Keys open;
    const char* dialogTitle;
    const char* helpTitle;
    const char* helpLine;
    const char* under = "";  // a box the dialog stood over, back with it
  } cases[] = {
      {{kAltX}, "Exit:", "Keys in the Exit prompt:", "run a shell, then come back"},
      {{Char('a'), Ext(ScanCode::AltW)}, "Close:", "Keys closing unsaved art:", "close it unsaved"},
      {{kAltC}, "Colors [Fore]:", "Keys choosing a colour:", "take the swatch in brackets"},
      {{kAltC, kEnterKey},
       "Colors [Back]:",
       "Keys choosing a colour:",
       "the brackets up a row",
       "Colors [Fore]:"},
      {{kAltO}, "Options:", "Keys in the Options:", "the option on or off"},
      {{Ext(ScanCode::AltF)}, "File Menu", "Keys in the File menu:", "carry out the item"},
      {{kAltS}, "Save File [Save Format]:", "Keys choosing the format:", "save as XBin"},
      {{Ext(ScanCode::AltL)}, "Load File:", "Keys in the file list:", "another file pattern"},
  };
  for (const auto& c : cases) {
    // Two pictures are taken in one run: help while the keys are shown, and back after Esc. The
    // script stops there, with the dialog still open.
    std::string help, back;
    Script script = ScriptOf(c.open);
    script.Key(kAltH);
    script.Call([&] { help = WholeScreen(); });
    script.Key(kEscKey);
    script.Call([&] { back = WholeScreen(); });
    RunEditorWith(std::move(script));
    EXPECT_NE(help.find(c.helpTitle), std::string::npos) << c.dialogTitle << "\n" << help;
    EXPECT_NE(help.find(c.helpLine), std::string::npos) << c.dialogTitle << "\n" << help;
    EXPECT_NE(help.find("these keys"), std::string::npos) << c.dialogTitle << "\n" << help;
    EXPECT_NE(back.find(c.dialogTitle), std::string::npos) << c.dialogTitle << "\n" << back;
    // The dialog's title alone would not prove that the help has gone, so its title must also be
    // missing.
    EXPECT_EQ(back.find(c.helpTitle), std::string::npos) << c.dialogTitle << "\n" << back;
    EXPECT_NE(back.find(c.under), std::string::npos) << c.dialogTitle << "\n" << back;
  }
}

}  // namespace
}  // namespace cellsmith
