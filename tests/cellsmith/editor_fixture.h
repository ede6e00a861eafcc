#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "cellsmith/edit/editor.h"
#include "cellsmith/screen/console.h"
#include "platform/text/headless_backend.h"

namespace cellsmith::testing {

using platform::headless::Options;
using platform::headless::Script;

// What a whole scripted run of the editor left behind besides the screen and
// the canvas, which stay in place for the test to look at.
struct EditorRun {
  bool exited = false;  // the Exit prompt ended it before the script ran out
  int shellRuns = 0;
  std::vector<uint8_t> screenAtShell;
  bool pointerShown = false;
};

// A new canvas's line and whole size in bytes.
constexpr int kLineBytes = kCanvasColumns * 2;
constexpr int kCanvasBytes = kCanvasLines * kLineBytes;

// The document in hand and the session of the editor the tests run (the
// last run's, or a blank one before any).
Document& Doc();
EditSession& Session();
uint8_t* DocLine(int line);
uint8_t* DocCell(int column, int line);

// Starts the editor on the headless backend and feeds it the script; a
// startFile is the FILE of its command line.
EditorRun RunEditorWith(Script script, Options options = {}, const std::string& startFile = "");

// Screen rows first..last as UTF-8 lines, one per row, trailing spaces
// dropped: block and shade characters as their glyphs, character 0 as '·'.
std::string ScreenGlyphs(int first, int last);
std::string Glyphs(const std::string& cp437);

// The canvas line's characters through Glyphs, trailing spaces and 0s dropped.
std::string CanvasGlyphs(int line);

// A document of the given size with a session of its own, as a fresh editor
// starts one (cursor at the top left, the status line shown), driven key by
// key as the main loop drives it.
struct SizedDocument {
  Document document;
  EditSession session;

  SizedDocument(int columns, int lines);
  void Press(const Key& key, int times = 1);
  uint8_t Char(int column, int line) { return CanvasCell(document.canvas, column, line)[0]; }
};

// Keys to reach a state quickly: n presses of one extended key.
Script& Repeat(Script& script, platform::ScanCode code, int n);
Script Presses(platform::ScanCode code, int n);

// The parts' events one after the other.
Script Join(std::initializer_list<Script> parts);

// Alt+C, swatch 20 (blinking red), then background cyan: the current colour
// becomes attribute 0xB4.
Script BlinkingRedOnCyan();

}  // namespace cellsmith::testing
