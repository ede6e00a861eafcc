/*
 * Plays scripted keys through the editor on the headless backend and gives tests short ways to
 * read what a run left behind. RunEditorWith ends when the editor exits or the script runs out;
 * Doc and Session then look into the editor's own workspace, which stays in place until the next
 * run. SizedDocument bypasses the main loop and hands keys straight to CarryOutKey on a document
 * it owns. The other functions turn code page 437 text into UTF-8 and build scripts out of smaller
 * ones.
 */
#include "tests/cellsmith/editor_fixture.h"

#include "cellsmith/app/key_table.h"
#include "cellsmith/app/main_loop.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/mouse.h"
#include "platform/text/text_screen.h"

namespace cellsmith::testing {

Document& Doc() { return DocumentInHand(EditorWorkspace()); }
EditSession& Session() { return EditorWorkspace().session; }
uint8_t* DocLine(int line) { return CanvasLine(Doc().canvas, line); }
uint8_t* DocCell(int column, int line) { return CanvasCell(Doc().canvas, column, line); }

EditorRun RunEditorWith(Script script, Options options, const std::string& startFile) {
  platform::headless::Session session(std::move(script), options);
  EditorRun run;
  // A script with no exit in it runs dry inside RunEditor and comes out as ScriptExhausted; that
  // is an ordinary end, so exited just stays false.
  try {
    RunEditor(startFile);
    run.exited = true;
  } catch (const platform::headless::ScriptExhausted&) {
  }
  run.shellRuns = session.backend().shellRuns;
  run.screenAtShell = session.backend().screenAtShell;
  run.pointerShown = platform::MousePointerShown();
  return run;
}

SizedDocument::SizedDocument(int columns, int lines) {
  // The run without events leaves a freshly started session to copy. The history is reset last,
  // once the canvas has its final size.
  RunEditorWith(Script{});
  session = Session();
  document.canvas = BlankCanvas(columns, lines);
  ResetHistory(document);
}

void SizedDocument::Press(const Key& key, int times) {
  for (int i = 0; i < times; ++i) {
    CarryOutKey(document, session, key);
  }
}

std::string Glyphs(const std::string& cp437) {
  std::string out;
  for (char c : cp437) {
    // Where char is signed, byte 219 is held as -37 and would match no case without the cast.
    switch (uint8_t(c)) {
      case 0: out += "·"; break;
      case 4: out += "♦"; break;
      case 25: out += "↓"; break;
      case 176: out += "░"; break;
      case 177: out += "▒"; break;
      case 178: out += "▓"; break;
      case 219: out += "█"; break;
      case 220: out += "▄"; break;
      case 221: out += "▌"; break;
      case 222: out += "▐"; break;
      case 223: out += "▀"; break;
      case 225: out += "ß"; break;
      case 249: out += "∙"; break;
      case 254: out += "■"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {
std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
}  // namespace

std::string ScreenGlyphs(int first, int last) {
  std::string text;
  for (int row = first; row <= last; ++row) {
    text += TrimRight(Glyphs(platform::headless::RowText(row))) + "\n";
  }
  return text;
}

std::string CanvasGlyphs(int line) {
  std::string text;
  for (int column = 0; column < kCanvasColumns; ++column) {
    text += char(testing::DocCell(column, line)[0]);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  // Trimmed before Glyphs, since afterwards a 0 would already be '·' and stay.
  return Glyphs(text);
}

Script& Repeat(Script& script, platform::ScanCode code, int n) {
  for (int i = 0; i < n; ++i) script.Ext(code);
  return script;
}

Script Presses(platform::ScanCode code, int n) {
  Script script;
  return Repeat(script, code, n);
}

Script Join(std::initializer_list<Script> parts) {
  Script script;
  for (const Script& part : parts) {
    script.events.insert(script.events.end(), part.events.begin(), part.events.end());
  }
  return script;
}

// 0xB4 is blink 0x80 plus cyan 3 << 4 plus red 4.
Script BlinkingRedOnCyan() {
  using platform::ScanCode;
  Script script;
  script.Ext(ScanCode::AltC);
  Repeat(script, ScanCode::Down, 2);
  Repeat(script, ScanCode::Left, 3).Keys("\r");
  return Repeat(script, ScanCode::Right, 3).Keys("\r");
}

}  // namespace cellsmith::testing
