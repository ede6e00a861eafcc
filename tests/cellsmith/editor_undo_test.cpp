#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/edit/undo_steps.h"
#include "cellsmith/screen/undo_view.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "platform/text/text_screen.h"
#include "tests/cellsmith/editor_fixture.h"
#include "tests/cellsmith/file_dialog_fixtures.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::AttrAt;
using platform::headless::CharAt;
using testing::BlinkingRedOnCyan;
using testing::Join;
using testing::RunEditorWith;
using testing::Script;

Script Ext(std::initializer_list<ScanCode> codes) {
  Script script;
  for (ScanCode code : codes) script.Ext(code);
  return script;
}

Script Text(const std::string& text) { return Script().Keys(text); }

struct Snapshot {
  std::vector<uint8_t> cells;
  std::string fileName;
  bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& snapshot, std::ostream* out) {
  *out << "the canvas named \"" << snapshot.fileName << "\"";
}

Snapshot Take() {
  return Snapshot{std::vector<uint8_t>(testing::Doc().canvas.bytes.data(),
                                       testing::Doc().canvas.bytes.data() + testing::kCanvasBytes),
                  testing::Doc().fileName};
}

Snapshot RunAndTake(const Script& script) {
  RunEditorWith(script);
  return Take();
}

// The viewport's rows of screen memory hold exactly the canvas lines they show.
bool ScreenShowsTheCanvas() {
  const Viewport& view = testing::Session().viewport;
  return std::memcmp(platform::ScreenMemory(), testing::DocLine(view.topLine),
                     size_t(view.lastRow + 1) * testing::kLineBytes) == 0;
}

bool CanvasIsBlank() {
  for (int i = 0; i < testing::kCanvasBytes; i += 2) {
    if (testing::Doc().canvas.bytes.data()[i] != 0 ||
        testing::Doc().canvas.bytes.data()[i + 1] != 7)
      return false;
  }
  return true;
}

// The first cell (counted along the lines) where two canvases differ.
std::string FirstDifference(const Snapshot& a, const Snapshot& b) {
  for (int i = 0; i < testing::kCanvasBytes; i += 2) {
    if (a.cells[i] != b.cells[i] || a.cells[i + 1] != b.cells[i + 1]) {
      return "column " + std::to_string(i / 2 % 80) + " line " + std::to_string(i / 160);
    }
  }
  return a.fileName == b.fileName ? "none" : "file name " + a.fileName + " / " + b.fileName;
}

// A binary screen dump of two lines: "Q" in yellow on blue, then "R" in red
// on black; the load dialog lists it alone.
void WritePicture(const testing::TempDir& dir) {
  std::string bytes;
  for (int i = 0; i < 80; ++i) bytes += "Q\x1e";
  for (int i = 0; i < 80; ++i) bytes += "R\x04";
  testing::WriteBytes(dir.File("pic.BIN"), bytes);
}

// Each row is one undo step of a different kind; cursor keys between them
// only place the cursor.
struct Change {
  const char* what;
  Script keys;
};

std::vector<Change> EveryKindOfChange() {
  return {
      {"typed character", Text("A")},
      {"another typed character", Text("b")},
      {"F4", Ext({ScanCode::F4})},
      {"typing in insert mode",
       Join({Ext({ScanCode::Home, ScanCode::Ins}), Text("c"), Ext({ScanCode::Ins})})},
      {"Backspace", Text("\b")},
      {"Del", Ext({ScanCode::Del})},
      {"Enter, then a character on the next line", Text("\rx")},
      {"Alt+I", Ext({ScanCode::Up, ScanCode::AltI})},
      {"Alt+Y", Ext({ScanCode::AltY})},
      {"Ctrl+Right", Ext({ScanCode::CtrlRight})},
      {"Ctrl+Left", Ext({ScanCode::CtrlLeft})},
      {"block copy, then paste",
       Join({Ext({ScanCode::AltB, ScanCode::Right, ScanCode::Down}), Text("c"),
             Ext({ScanCode::Down, ScanCode::Down, ScanCode::Down, ScanCode::AltP})})},
      {"block cut", Join({Ext({ScanCode::CtrlHome, ScanCode::AltB, ScanCode::Right}), Text("m")})},
      {"block erase", Join({Ext({ScanCode::Home, ScanCode::AltB, ScanCode::Down}), Text("e")})},
      {"block fill", Join({BlinkingRedOnCyan(),
                           Ext({ScanCode::Home, ScanCode::AltB, ScanCode::Down, ScanCode::Down,
                                ScanCode::Right, ScanCode::Right}),
                           Text("F")})},
      {"block flip left to right",
       Join({Ext({ScanCode::CtrlHome, ScanCode::Home, ScanCode::AltB, ScanCode::End}), Text("x")})},
      {"block flip top to bottom", Join({Ext({ScanCode::AltB, ScanCode::Down, ScanCode::Down,
                                              ScanCode::Down, ScanCode::Down, ScanCode::Home}),
                                         Text("Y")})},
      {"New", Join({Ext({ScanCode::AltF}), Text("\r")})},
      {"typing after New", Text("N")},
      // The File menu loads over the art in hand (Alt+L would open unsaved
      // art's load in a document of its own).
      {"load", Join({Ext({ScanCode::AltF, ScanCode::Down}), Text("\r\r")})},
      {"typing after the load", Text("z")},
  };
}

Script FirstChanges(const std::vector<Change>& changes, size_t n) {
  Script script;
  for (size_t i = 0; i < n; ++i) {
    script.events.insert(script.events.end(), changes[i].keys.events.begin(),
                         changes[i].keys.events.end());
  }
  return script;
}

// Alt+Z and Alt+Backspace in turn.
Script Undos(size_t n) {
  Script script;
  for (size_t i = 0; i < n; ++i) script.Ext(i % 2 == 0 ? ScanCode::AltZ : ScanCode::AltBackspace);
  return script;
}

TEST(EditorUndo, EveryKindOfChangeIsUndoneStepByStepAndRedoneExactly) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  WritePicture(dir);
  std::vector<Change> changes = EveryKindOfChange();
  size_t n = changes.size();
  Script all = FirstChanges(changes, n);

  // Each change must change the canvas or the name, or the table tests less
  // than it says.
  for (size_t i = 1; i <= n; ++i) {
    EXPECT_NE(RunAndTake(FirstChanges(changes, i - 1)), RunAndTake(FirstChanges(changes, i)))
        << changes[i - 1].what << " changed nothing";
  }
  for (size_t k = 1; k <= n; ++k) {
    Snapshot undone = RunAndTake(Join({all, Undos(k)}));
    Snapshot expected = RunAndTake(FirstChanges(changes, n - k));
    EXPECT_EQ(undone, expected) << "undoing " << changes[n - k].what << ": first difference at "
                                << FirstDifference(undone, expected);
  }
  RunEditorWith(Join({all, Undos(n + 2)}));
  EXPECT_TRUE(CanvasIsBlank());
  EXPECT_EQ(testing::Doc().fileName, "");

  Snapshot done = RunAndTake(all);
  Script redos;
  for (size_t i = 0; i < n + 2; ++i) redos.Ext(ScanCode::AltR);
  Snapshot redone = RunAndTake(Join({all, Undos(n), redos}));
  EXPECT_EQ(redone, done) << "first difference at " << FirstDifference(redone, done);
  EXPECT_EQ(testing::Doc().fileName, "pic");
}

TEST(EditorUndo, CommandsThatChangeNoCellLeaveNoStep) {
  // Enter in insert mode, cursor keys, Alt+U, a block copy: the one step is
  // the typed character.
  RunEditorWith(Join({Text("q"), Ext({ScanCode::Ins}), Text("\r"),
                      Ext({ScanCode::Ins, ScanCode::Down, ScanCode::PgDn, ScanCode::AltU,
                           ScanCode::CtrlHome, ScanCode::AltB, ScanCode::Right}),
                      Text("c"), Ext({ScanCode::AltZ})}));
  EXPECT_TRUE(CanvasIsBlank());
  EXPECT_EQ(HistorySize(testing::Doc()).undoSteps, 0u);
  EXPECT_EQ(HistorySize(testing::Doc()).redoSteps, 1u);
}

void ExpectPlace(int column, int line, int topLine, int cursorRow) {
  EXPECT_EQ(testing::Session().cursor.column, column);
  EXPECT_EQ(testing::Session().cursor.line, line);
  EXPECT_EQ(testing::Session().viewport.topLine, topLine);
  EXPECT_EQ(testing::Session().viewport.cursorRow, cursorRow);
}

TEST(EditorUndo, UndoPutsTheCursorWhereTheChangeWasMade) {
  // "abc" on line 27 (the view scrolled to line 25), then back to the top:
  // undo brings line 27 back into view on the row it was on.
  Script far = Join({Ext({ScanCode::PgDn}), Ext({ScanCode::Down, ScanCode::Down}), Text("abc"),
                     Ext({ScanCode::CtrlHome, ScanCode::AltZ})});
  RunEditorWith(far);
  ExpectPlace(2, 27, 25, 2);
  EXPECT_EQ(testing::CanvasGlyphs(27), "ab");
  EXPECT_TRUE(ScreenShowsTheCanvas());

  // Within the view the viewport stays; redo puts the cursor after the
  // change.
  Script near = Join({Ext({ScanCode::Down, ScanCode::Down}), Text("abc"),
                      Ext({ScanCode::Down, ScanCode::Down, ScanCode::Down, ScanCode::Home,
                           ScanCode::AltZ, ScanCode::AltZ})});
  RunEditorWith(near);
  ExpectPlace(1, 2, 0, 2);
  EXPECT_EQ(testing::CanvasGlyphs(2), "a");
  EXPECT_TRUE(ScreenShowsTheCanvas());
  RunEditorWith(Join({near, Ext({ScanCode::Home, ScanCode::AltR})}));
  ExpectPlace(2, 2, 0, 2);
  EXPECT_EQ(testing::CanvasGlyphs(2), "ab");
  EXPECT_TRUE(ScreenShowsTheCanvas());
}

TEST(EditorUndo, AChangeOnTheViewsLastRowIsUndoneInPlace) {
  // The last row of the view is still in view: the undo neither scrolls nor
  // leaves the row showing what it undid.
  RunEditorWith(Script());
  int lastRow = testing::Session().viewport.lastRow;
  ASSERT_GT(lastRow, 2);
  Script script = Join({testing::Presses(ScanCode::Down, lastRow), Text("abc"),
                        testing::Presses(ScanCode::Up, lastRow), Ext({ScanCode::AltZ})});
  RunEditorWith(script);
  ExpectPlace(2, lastRow, 0, lastRow);
  EXPECT_EQ(testing::CanvasGlyphs(lastRow), "ab");
  EXPECT_TRUE(ScreenShowsTheCanvas());
  RunEditorWith(Join({script, testing::Presses(ScanCode::Up, lastRow), Ext({ScanCode::AltR})}));
  ExpectPlace(3, lastRow, 0, lastRow);
  EXPECT_EQ(testing::CanvasGlyphs(lastRow), "abc");
  EXPECT_TRUE(ScreenShowsTheCanvas());
}

TEST(EditorUndo, UndoOfALineCommandRepaintsTheRowsBelow) {
  // Alt+Y on line 0 moves every line up; its undo puts them back on the
  // screen too.
  RunEditorWith(Join({Text("1\r2\r3"), Ext({ScanCode::CtrlHome, ScanCode::AltY, ScanCode::AltZ})}));
  EXPECT_EQ(testing::CanvasGlyphs(0) + testing::CanvasGlyphs(1) + testing::CanvasGlyphs(2), "123");
  EXPECT_TRUE(ScreenShowsTheCanvas());
}

TEST(EditorUndo, ANewChangeDropsTheRedoSteps) {
  RunEditorWith(
      Join({Text("abc"), Ext({ScanCode::AltZ, ScanCode::AltZ}), Text("x"), Ext({ScanCode::AltR})}));
  EXPECT_EQ(testing::CanvasGlyphs(0), "ax");
  EXPECT_EQ(HistorySize(testing::Doc()).redoSteps, 0u);
  RunEditorWith(Join({Text("abc"), Ext({ScanCode::AltZ, ScanCode::AltZ}), Text("x"),
                      Ext({ScanCode::AltZ, ScanCode::AltZ, ScanCode::AltZ, ScanCode::AltR})}));
  EXPECT_EQ(testing::CanvasGlyphs(0), "a");
}

TEST(EditorUndo, SettingsAreNotUndone) {
  // The colour, iCE colour and the status line stay as set; only the typed
  // character goes.
  RunEditorWith(Join({Text("a"), BlinkingRedOnCyan(), Ext({ScanCode::AltO, ScanCode::Right}),
                      Text("\x1b"), Ext({ScanCode::AltZ})}));
  EXPECT_TRUE(CanvasIsBlank());
  EXPECT_EQ(testing::Session().foreground, 4);
  EXPECT_EQ(testing::Session().background, 3);
  EXPECT_EQ(testing::Session().blink, 128);
  EXPECT_NE(testing::Doc().iceColor, 0);
}

TEST(EditorUndo, SavingIsNotAStep) {
  // Saving turns the line's character 0 cells into spaces; the next undo
  // takes back the typed character, not that clean-up.
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  RunEditorWith(
      Join({Text("ab"), Ext({ScanCode::AltS}), Text("Bsaved\r\r"), Ext({ScanCode::AltZ})}));
  EXPECT_EQ(testing::DocCell(0, 0)[0], 'a');
  EXPECT_EQ(testing::DocCell(1, 0)[0], 0);
  EXPECT_EQ(testing::DocCell(2, 0)[0], ' ');
  EXPECT_EQ(testing::Doc().fileName, "saved");
  EXPECT_EQ(testing::ReadBytes(dir.File("saved.BIN")).substr(0, 6),
            std::string("a\x07") + "b\x07 \x07");
}

TEST(EditorUndo, ALoadIsUndoneWithItsFileName) {
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  WritePicture(dir);
  Script load = Join({Text("hello"), Ext({ScanCode::AltF, ScanCode::Down}), Text("\r\r")});
  RunEditorWith(Join({load, Ext({ScanCode::AltZ})}));
  EXPECT_EQ(testing::CanvasGlyphs(0), "hello");
  EXPECT_TRUE(std::memcmp(testing::DocLine(1), testing::DocLine(2), testing::kLineBytes) == 0);
  EXPECT_EQ(testing::Doc().fileName, "");
  EXPECT_EQ(CharAt(0, 0), 'h');
  EXPECT_EQ(AttrAt(1, 0), 7);

  RunEditorWith(Join({load, Ext({ScanCode::AltZ, ScanCode::AltR})}));
  EXPECT_EQ(testing::DocCell(0, 0)[0], 'Q');
  EXPECT_EQ(testing::DocCell(0, 0)[1], 0x1e);
  EXPECT_EQ(testing::DocCell(79, 1)[0], 'R');
  EXPECT_EQ(testing::Doc().fileName, "pic");
  EXPECT_EQ(AttrAt(0, 79), 0x1e);
}

TEST(EditorUndo, TheFileNamedAtStartIsWhereEditingBegins) {
  // Undoing the first change must neither unload the file nor take away the
  // name a new file is to be saved under.
  testing::TempDir dir;
  testing::InDirectory in(dir.path());
  WritePicture(dir);
  RunEditorWith(Join({Text("x"), Ext({ScanCode::AltZ, ScanCode::AltZ})}), {}, "pic.BIN");
  EXPECT_EQ(testing::DocCell(0, 0)[0], 'Q');
  EXPECT_EQ(testing::Doc().fileName, "pic");

  RunEditorWith(Join({Text("x"), Ext({ScanCode::AltZ, ScanCode::AltZ})}), {}, "new.ans");
  EXPECT_EQ(testing::DocCell(0, 0)[0], 0);
  EXPECT_EQ(testing::Doc().fileName, "new");
}

TEST(EditorUndo, TheHistoryKeepsTheLastTenThousandChanges) {
  // 10,001 typed characters, 80 to a line: the first one is past the limit
  // and stays when everything else is undone.
  constexpr int kTyped = 10001;
  Script script;
  for (int i = 0; i < kTyped; ++i) {
    script.Keys(std::string(1, char('A' + i % 26)));
    if (i % 80 == 79) script.Keys("\r");
  }
  for (int i = 0; i < kTyped + 5; ++i) script.Ext(ScanCode::AltZ);
  RunEditorWith(script);
  EXPECT_EQ(testing::DocCell(0, 0)[0], 'A');
  EXPECT_EQ(testing::DocCell(1, 0)[0], 0);
  EXPECT_EQ(testing::DocCell(0, 125)[0], 0);
  EXPECT_EQ(HistorySize(testing::Doc()).undoSteps, 0u);
  EXPECT_EQ(HistorySize(testing::Doc()).redoSteps, 10000u);
}

TEST(EditorUndo, TheHistoryStopsAtSixtyFourMegabytes) {
  // Every step changes all 32,000 cells (64,000 bytes): 64 MiB hold no more
  // than 1,048 of them.
  platform::headless::Session session(Script{});
  testing::ResetEditor();
  ResetHistory(testing::Doc());
  for (int step = 0; step < 1200; ++step) {
    std::memset(testing::Doc().canvas.bytes.data(), step % 200 + 1, testing::kCanvasBytes);
    RecordChange(testing::Doc(), testing::Session(), CurrentPlace(testing::Session()));
  }
  HistoryFigures figures = HistorySize(testing::Doc());
  EXPECT_LE(figures.bytes, size_t(64) << 20);
  EXPECT_GE(figures.undoSteps, 1000u);
  EXPECT_LE(figures.undoSteps, 1048u);
  // Undoing all of them reaches the canvas of the oldest kept step's start.
  size_t kept = figures.undoSteps;
  while (UndoChange(testing::Doc(), testing::Session())) {
  }
  EXPECT_EQ(testing::Doc().canvas.bytes.data()[0], uint8_t((1200 - kept - 1) % 200 + 1));
  EXPECT_EQ(testing::Doc().canvas.bytes.data()[testing::kCanvasBytes - 1],
            testing::Doc().canvas.bytes.data()[0]);
}

TEST(EditorUndo, TheArenaItselfStaysNearTheCap) {
  // What the arena holds in memory, not what the history reports: 3,000
  // whole-canvas steps, so that old ones are dropped many times over. The
  // room may pass the 64 MiB cap by the 8 MiB of dropped bytes it gathers
  // before moving the rest, and by the step in hand.
  platform::headless::Session session(Script{});
  testing::ResetEditor();
  ResetHistory(testing::Doc());
  size_t most = 0;
  for (int step = 0; step < 3000; ++step) {
    std::memset(testing::Doc().canvas.bytes.data(), step % 200 + 1, testing::kCanvasBytes);
    RecordChange(testing::Doc(), testing::Session(), CurrentPlace(testing::Session()));
    most = std::max(most, testing::Doc().history.arena.capacity());
  }
  EXPECT_LE(most, size_t(73) << 20);
}

}  // namespace
}  // namespace cellsmith
