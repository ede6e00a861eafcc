/*
 * Holds the default key map to tables and rules written down here. Some tests look up a key in a
 * single mode and expect either the named command or no row at all. Another builds key contexts
 * around one session and checks which modes are in hand, and in what order, as that session
 * changes. The rest check that key names survive being read and written again, and that the rows
 * themselves are complete and do not clash within a mode. Lookup and mode choice are tested apart:
 * no test here sends a key through the list of modes.
 */
#include "cellsmith/app/key_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellsmith/edit/editor.h"
#include "platform/text/keyboard.h"
#include "platform/text/scan_codes.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using M = KeyMode;

Key Ext(ScanCode code) { return platform::ExtendedKey(code); }
// The cast keeps a character above 127 from turning negative where char is signed.
Key Char(char c) { return platform::CharKey(uint8_t(c)); }

// Every binding the editor had before the key map, written out by hand: the
// key, where it counts and the command it must reach.
TEST(KeyMap, EveryBindingReachesItsCommand) {
  // The mode is part of the expectation, since one key may stand here several times: '\b' is
  // "backspace" on the canvas but "shade-down" while drawing, and 'S' is "block-stamp" in a block
  // but "shade" in the Draw dialog. Letters appear in both cases on purpose, as 'C' and 'c' must
  // both reach "block-copy". The entry computed as Alt1 + 4 expects "document-5", so it relies on
  // the scan codes from Alt1 on being consecutive.
  const struct {
    Key key;
    KeyMode mode;
    const char* command;
  } cases[] = {
      {Ext(ScanCode::Up), M::kMove, "up"},
      {Ext(ScanCode::Down), M::kMove, "down"},
      {Ext(ScanCode::Left), M::kMove, "left"},
      {Ext(ScanCode::Right), M::kMove, "right"},
      {Ext(ScanCode::Home), M::kMove, "line-start"},
      {Ext(ScanCode::End), M::kMove, "line-end"},
      {Ext(ScanCode::PgUp), M::kMove, "page-up"},
      {Ext(ScanCode::PgDn), M::kMove, "page-down"},
      {Ext(ScanCode::CtrlHome), M::kMove, "top"},
      {Ext(ScanCode::CtrlEnd), M::kMove, "bottom"},
      {Ext(ScanCode::Up), M::kPixels, "up"},
      {Ext(ScanCode::Down), M::kPixels, "down"},
      {Char('\r'), M::kCanvas, "new-line"},
      {Char('\b'), M::kCanvas, "backspace"},
      {Ext(ScanCode::Del), M::kCanvas, "delete"},
      {Ext(ScanCode::Ins), M::kCanvas, "insert-mode"},
      {Ext(ScanCode::CtrlLeft), M::kCanvas, "shift-left"},
      {Ext(ScanCode::CtrlRight), M::kCanvas, "shift-right"},
      {Ext(ScanCode::AltI), M::kCanvas, "insert-line"},
      {Ext(ScanCode::AltY), M::kCanvas, "delete-line"},
      {Ext(ScanCode::AltU), M::kCanvas, "pick-colour"},
      {Ext(ScanCode::AltZ), M::kCanvas, "undo"},
      {Ext(ScanCode::AltBackspace), M::kCanvas, "undo"},
      {Ext(ScanCode::AltR), M::kCanvas, "redo"},
      {Ext(ScanCode::AltB), M::kCanvas, "mark-block"},
      {Ext(ScanCode::AltP), M::kCanvas, "paste"},
      {Ext(ScanCode::AltC), M::kCanvas, "colours"},
      {Ext(ScanCode::AltO), M::kCanvas, "options"},
      {Ext(ScanCode::AltF), M::kCanvas, "file-menu"},
      {Ext(ScanCode::AltS), M::kCanvas, "save"},
      {Ext(ScanCode::AltL), M::kCanvas, "load"},
      {Ext(ScanCode::AltT), M::kCanvas, "sauce"},
      {Ext(ScanCode::AltD), M::kCanvas, "draw"},
      {Ext(ScanCode::AltH), M::kCanvas, "help"},
      {Ext(ScanCode::AltN), M::kDocuments, "new"},
      {Ext(ScanCode::AltL), M::kDocuments, "load"},
      {Ext(ScanCode::AltW), M::kDocuments, "close"},
      {Ext(ScanCode::AltX), M::kDocuments, "exit"},
      {Ext(ScanCode::Alt1), M::kDocuments, "document-1"},
      {Ext(ScanCode(int(ScanCode::Alt1) + 4)), M::kDocuments, "document-5"},
      {Ext(ScanCode::Alt9), M::kDocuments, "document-9"},
      {Char(' '), M::kDrawing, "apply"},
      {Char(27), M::kDrawing, "drop-shape"},
      {Char('\b'), M::kDrawing, "shade-down"},
      {Char('C'), M::kBlock, "block-copy"},
      {Char('c'), M::kBlock, "block-copy"},
      {Char('M'), M::kBlock, "block-cut"},
      {Char('e'), M::kBlock, "block-erase"},
      {Char('F'), M::kBlock, "block-fill"},
      {Char('x'), M::kBlock, "block-flip-across"},
      {Char('Y'), M::kBlock, "block-flip-over"},
      {Char('v'), M::kBlock, "block-move"},
      {Char('S'), M::kBlock, "block-stamp"},
      {Char('q'), M::kBlock, "block-turn-left"},
      {Char('W'), M::kBlock, "block-turn-right"},
      {Char('\r'), M::kBlock, "block-put-down"},
      {Ext(ScanCode::AltV), M::kCanvas, "paste-over"},
      {Char(27), M::kBlock, "end-block"},
      {Ext(ScanCode::AltB), M::kBlock, "mark-block"},
      {Char('T'), M::kDrawDialog, "type"},
      {Char('b'), M::kDrawDialog, "brush"},
      {Char('S'), M::kDrawDialog, "shade"},
      {Char('L'), M::kDrawDialog, "line"},
      {Char('r'), M::kDrawDialog, "rectangle"},
      {Char('E'), M::kDrawDialog, "ellipse"},
      {Char('F'), M::kDrawDialog, "fill"},
      {Char('P'), M::kDrawDialog, "pick"},
      {Char('h'), M::kDrawDialog, "half-blocks"},
      {Char('N'), M::kDrawDialog, "filled-shapes"},
      {Char('M'), M::kDrawDialog, "mirror"},
      {Ext(ScanCode::AltZ), M::kJoint, "undo"},
      {Ext(ScanCode::AltBackspace), M::kJoint, "undo"},
      {Ext(ScanCode::AltR), M::kJoint, "redo"},
      {Ext(ScanCode::AltS), M::kJoint, "save"},
      {Ext(ScanCode::AltJ), M::kJoint, "who"},
      {Ext(ScanCode::AltK), M::kJoint, "say"},
      {Ext(ScanCode::AltL), M::kJoint, "load"},
      {Ext(ScanCode::AltF), M::kJoint, "file-menu"},
      {Ext(ScanCode::AltN), M::kJoint, "new"},
      {Ext(ScanCode::AltW), M::kJoint, "close"},
      {Ext(ScanCode::Alt1), M::kJoint, "document-1"},
      {Ext(ScanCode::Alt9), M::kJoint, "document-9"},
  };
  for (const auto& c : cases) {
    const KeyRow* row = FindKeyRow(DefaultKeyMap(), c.mode, c.key);
    // A missing row ends the test here because the next line reads through the pointer; a wrong
    // name is only recorded and the loop goes on.
    ASSERT_NE(row, nullptr) << KeyName(c.key) << " " << c.command;
    EXPECT_STREQ(row->name, c.command) << KeyName(c.key);
  }
}

// Keys with no row keep typing: F1-F10 (they become their characters),
// Alt+F1, F11 and the letters on the canvas; the canvas's keys do nothing
// while marking.
TEST(KeyMap, KeysWithoutARowHaveNone) {
  // Several of these keys do have a row in another mode, so a lookup that ignored the mode would
  // fail: 'C' is "block-copy" in a block, Alt+X is "exit" among the documents and Alt+J is "who"
  // in a joint.
  const struct {
    Key key;
    KeyMode mode;
  } cases[] = {
      {Ext(ScanCode::F1), M::kCanvas},   {Key{'\0', char(104)}, M::kCanvas},
      {Ext(ScanCode::F11), M::kCanvas},  {Char('C'), M::kCanvas},
      {Char(' '), M::kCanvas},           {Char(27), M::kCanvas},
      {Ext(ScanCode::AltZ), M::kBlock},  {Ext(ScanCode::AltX), M::kBlock},
      {Ext(ScanCode::AltJ), M::kCanvas}, {Char('Q'), M::kDrawDialog},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindKeyRow(DefaultKeyMap(), c.mode, c.key), nullptr) << KeyName(c.key);
  }
}

TEST(KeyMap, ModesInHandFollowTheSession) {
  Workspace workspace;
  Document document;
  EditSession session{};
  session.draw = DrawState{};
  // Both contexts are built once and the session is changed afterwards, so the later expectations
  // hold only if a context refers to the session instead of keeping a copy. The two differ just in
  // the workspace: without one, kDocuments must be absent.
  KeyContext alone{document, session, nullptr, nullptr, DefaultKeyMap()};
  KeyContext editor{document, session, &workspace, nullptr, DefaultKeyMap()};
  using Modes = std::vector<KeyMode>;
  // Vectors compare element by element, so the order of the modes is checked as well as their
  // presence.
  EXPECT_EQ(ModesInHand(alone), (Modes{M::kMove, M::kCanvas}));
  EXPECT_EQ(ModesInHand(editor), (Modes{M::kDocuments, M::kMove, M::kCanvas}));
  session.draw.tool = DrawTool::kBrush;
  // Set together with the brush, this brings in kPixels ahead of kMove and kDrawing ahead of
  // kCanvas. Order matters for such pairs because they share keys: Up and Down have rows in both
  // kPixels and kMove, and '\b' in both kDrawing and kCanvas.
  session.draw.halfBlocks = -1;
  EXPECT_EQ(ModesInHand(editor),
            (Modes{M::kDocuments, M::kPixels, M::kMove, M::kDrawing, M::kCanvas}));
  // The brush and half blocks stay set, so this shows that marking outranks them: kBlock replaces
  // kDrawing and kCanvas, and kDocuments goes too, while the cursor modes remain.
  session.marking = true;
  EXPECT_EQ(ModesInHand(editor), (Modes{M::kPixels, M::kMove, M::kBlock}));
}

TEST(KeyMap, KeyNamesReadBack) {
  // Each name must be spelled just as KeyName writes it, since the loop compares the result with
  // the same text.
  const char* const names[] = {"Alt+Q", "Alt+Backspace", "F11", "F1",    "Ctrl+Home",
                               "PgDn",  "Enter",         "Esc", "Alt+9", "C"};
  for (const char* name : names) {
    Key key = KeyNamed(name);
    // An empty key is how KeyNamed reports a name it cannot read.
    ASSERT_FALSE(key.empty()) << name;
    EXPECT_EQ(KeyName(key), name);
  }
  // Reading accepts lower case, but this spelling could not join the list above, where the name
  // written back would be "Alt+Q". A modifier with no key after it and an unknown modifier both
  // give the empty key.
  EXPECT_EQ(KeyNamed("alt+q"), Ext(ScanCode::AltQ));
  EXPECT_TRUE(KeyNamed("Alt+").empty());
  EXPECT_TRUE(KeyNamed("Hyper+Q").empty());
}

// A key reaches one command in each mode; every row has a name and a text
// for the help.
TEST(KeyMap, OneRowAKeyInEachMode) {
  const std::vector<KeyRow>& rows = DefaultKeyRows();
  for (const KeyRow& a : rows) {
    // Making a string compares the characters; comparing the bare pointer with "" would compare
    // addresses.
    EXPECT_NE(std::string(a.name), "");
    EXPECT_NE(std::string(a.description), "");
    for (const KeyRow& b : rows) {
      // The address test keeps a row from clashing with itself. Rows without a key are passed
      // over, so a mode may hold several of them. Testing a.key alone is enough, because an empty
      // b.key cannot equal a key that is not empty. Both loops run over the whole list, so a real
      // clash is reported twice, once from either row.
      if (&a == &b || a.mode != b.mode || a.key.empty()) continue;
      EXPECT_FALSE(a.key == b.key) << "two rows for " << KeyName(a.key) << " in one mode";
    }
  }
}

}  // namespace
}  // namespace cellsmith
