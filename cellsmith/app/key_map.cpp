/*
 * Holds the editor's table of keys and answers which commands a key reaches. ModesInHand says
 * which modes count at the moment and in what order; RowsOfKey then walks those modes over a map's
 * rows, those bound by the key file first and the defaults after them, while FindKeyRow looks in a
 * single mode. The default table is built once and shared, and a key file's map puts its own rows
 * before a copy of it, their number in bound. KeyName and KeyNamed turn keys into words and back
 * by one list of names, for the help texts and for reading the key file.
 */
#include "cellsmith/app/key_map.h"

#include <cctype>
#include <string>

#include "cellsmith/app/dialog_key_rows.h"
#include "cellsmith/app/key_commands.h"
#include "cellsmith/edit/block.h"
#include "platform/text/scan_codes.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using M = KeyMode;
namespace c = commands;

Key Ext(ScanCode code) { return platform::ExtendedKey(code); }
Key Char(char character) { return platform::CharKey(uint8_t(character)); }
// Counts on Alt1 to Alt9 being consecutive scan codes: Alt(3) is Alt1 + 2. The digit must be
// 1...9, as 0 would give the code before Alt+1.
Key Alt(int digit) { return platform::ExtendedKey(ScanCode(int(ScanCode::Alt1) + digit - 1)); }

// Rows with no key give a command a mode to be bound in by the key file.
std::vector<KeyRow> MakeDefaultRows() {
  // Between modes ModesInHand's order decides, not the place here; within a mode the first row for
  // a key wins, and the help lists rows in this order. One name may stand in several modes, and a
  // key file's line binds its key in each of them. So the joint's rows reuse "new", "close" and
  // the like: F11 bound to "new" reaches JointOneCanvas in a joint and NewDocument outside it.
  // Rows with the same description share a line in the help, so a changed text splits or joins
  // lines.
  std::vector<KeyRow> rows = {
      // A joined editor's keys come first: they take Alt+Z and the rest
      // from the canvas and the documents.
      {Ext(ScanCode::AltZ), M::kJoint, c::JointUndo, "undo", "undo your own last change"},
      {Ext(ScanCode::AltBackspace), M::kJoint, c::JointUndo, "undo", "undo your own last change"},
      {Ext(ScanCode::AltR), M::kJoint, c::JointRedo, "redo", "redo your own last undone change"},
      {Ext(ScanCode::AltS), M::kJoint, c::JointSave, "save", "have the server save the joint"},
      {Ext(ScanCode::AltJ), M::kJoint, c::JointWho, "who", "show who is in the joint"},
      {Ext(ScanCode::AltK), M::kJoint, c::JointSay, "say",
       "say a line to the others over the last 50 said (PgUp/PgDn scroll them)"},
      {Ext(ScanCode::AltL), M::kJoint, c::JointAgreeToReplace, "load",
       "load a file over everybody's canvas, once you agree"},
      {Ext(ScanCode::AltF), M::kJoint, c::JointAgreeToReplace, "file-menu",
       "the File menu, once you agree (its New and Load replace the canvas)"},
      {Ext(ScanCode::AltN), M::kJoint, c::JointOneCanvas, "new", "(the joint's canvas only)"},
      {Ext(ScanCode::AltW), M::kJoint, c::JointOneCanvas, "close", "(the joint's canvas only)"},
      {Alt(1), M::kJoint, c::JointOneCanvas, "document-1", "(the joint's canvas only)"},
      {Alt(2), M::kJoint, c::JointOneCanvas, "document-2", "(the joint's canvas only)"},
      {Alt(3), M::kJoint, c::JointOneCanvas, "document-3", "(the joint's canvas only)"},
      {Alt(4), M::kJoint, c::JointOneCanvas, "document-4", "(the joint's canvas only)"},
      {Alt(5), M::kJoint, c::JointOneCanvas, "document-5", "(the joint's canvas only)"},
      {Alt(6), M::kJoint, c::JointOneCanvas, "document-6", "(the joint's canvas only)"},
      {Alt(7), M::kJoint, c::JointOneCanvas, "document-7", "(the joint's canvas only)"},
      {Alt(8), M::kJoint, c::JointOneCanvas, "document-8", "(the joint's canvas only)"},
      {Alt(9), M::kJoint, c::JointOneCanvas, "document-9", "(the joint's canvas only)"},
      {Ext(ScanCode::AltQ), M::kJoint, c::JointOneCanvas, "layers", "(a joint has no layers)"},
      {Ext(ScanCode::AltA), M::kJoint, c::JointOneCanvas, "frames", "(a joint has no layers)"},

      {Ext(ScanCode::AltN), M::kDocuments, c::NewDocument, "new", "open a new blank document"},
      {Ext(ScanCode::AltL), M::kDocuments, c::LoadIntoNewDocument, "load",
       "load a file (a new document over unsaved art)"},
      {Ext(ScanCode::AltW), M::kDocuments, c::CloseDocument, "close", "close the document in hand"},
      {Ext(ScanCode::AltX), M::kDocuments, c::Exit, "exit", "exit, or run a shell"},
      {Alt(1), M::kDocuments, c::SwitchTo1, "document-1", "switch to the document of that number"},
      {Alt(2), M::kDocuments, c::SwitchTo2, "document-2", "switch to the document of that number"},
      {Alt(3), M::kDocuments, c::SwitchTo3, "document-3", "switch to the document of that number"},
      {Alt(4), M::kDocuments, c::SwitchTo4, "document-4", "switch to the document of that number"},
      {Alt(5), M::kDocuments, c::SwitchTo5, "document-5", "switch to the document of that number"},
      {Alt(6), M::kDocuments, c::SwitchTo6, "document-6", "switch to the document of that number"},
      {Alt(7), M::kDocuments, c::SwitchTo7, "document-7", "switch to the document of that number"},
      {Alt(8), M::kDocuments, c::SwitchTo8, "document-8", "switch to the document of that number"},
      {Alt(9), M::kDocuments, c::SwitchTo9, "document-9", "switch to the document of that number"},

      {kUpKey, M::kPen, c::DrawUp, "draw-up", "move the cursor, drawing (the pen down)"},
      {kDownKey, M::kPen, c::DrawDown, "draw-down", "move the cursor, drawing (the pen down)"},
      {kLeftKey, M::kPen, c::DrawLeft, "draw-left", "move the cursor, drawing (the pen down)"},
      {kRightKey, M::kPen, c::DrawRight, "draw-right", "move the cursor, drawing (the pen down)"},
      {Char('D'), M::kPen, c::TogglePen, "pen", "lift the pen"},
      {kEscKey, M::kPen, c::LiftPen, "lift-pen", "lift the pen"},

      {kUpKey, M::kPixels, c::PixelUp, "up", "up half a cell"},
      {kDownKey, M::kPixels, c::PixelDown, "down", "down half a cell"},

      {kUpKey, M::kMove, c::CursorUp, "up", "up a line"},
      {kDownKey, M::kMove, c::CursorDown, "down", "down a line"},
      {kLeftKey, M::kMove, c::CursorLeft, "left", "left a column"},
      {kRightKey, M::kMove, c::CursorRight, "right", "right a column"},
      {Ext(ScanCode::Home), M::kMove, c::LineStart, "line-start", "to the line's first column"},
      {Ext(ScanCode::End), M::kMove, c::LineEnd, "line-end", "to the line's last column"},
      {Ext(ScanCode::PgUp), M::kMove, c::PageUp, "page-up", "up a screen"},
      {Ext(ScanCode::PgDn), M::kMove, c::PageDown, "page-down", "down a screen"},
      {Ext(ScanCode::CtrlHome), M::kMove, c::GoToTop, "top", "to the canvas's first line"},
      {Ext(ScanCode::CtrlEnd), M::kMove, c::GoToEnd, "bottom", "to the canvas's last line"},

      {Char(' '), M::kDrawing, c::ApplyTool, "apply", "the tool at the cursor (a shape takes two)"},
      {kEscKey, M::kDrawing, c::DropShape, "drop-shape", "drop the shape begun"},
      {kBackspaceKey, M::kDrawing, c::ShadeDown, "shade-down", "shade the cell down (Shade)"},

      {kBackspaceKey, M::kArtText, c::TakeBackArtLetter, "art-text-back",
       "take the last letter back"},
      {kEscKey, M::kArtText, c::LeaveArtText, "art-text-leave", "leave the Art text tool"},

      {Ext(ScanCode::AltH), M::kCanvas, c::OpenKeyHelp, "help", "the keys at hand"},
      {Ext(ScanCode::AltD), M::kCanvas, c::OpenDrawDialog, "draw",
       "draw: the tools and their switches"},
      {Ext(ScanCode::AltC), M::kCanvas, c::OpenColourPicker, "colours", "choose the colour"},
      {Ext(ScanCode::AltO), M::kCanvas, c::OpenOptions, "options",
       "options: iCE colour, the status line"},
      {Ext(ScanCode::AltF), M::kCanvas, c::OpenFileMenu, "file-menu", "the File menu"},
      {Ext(ScanCode::AltS), M::kCanvas, c::OpenSaveDialog, "save", "save the art"},
      {Ext(ScanCode::AltL), M::kCanvas, c::OpenLoadDialog, "load", "load a file"},
      {Ext(ScanCode::AltT), M::kCanvas, c::OpenSauceDialog, "sauce",
       "title, author and group of the art"},
      {Ext(ScanCode::AltE), M::kCanvas, c::OpenCanvasSize, "canvas-size",
       "the canvas's width and height"},
      {Ext(ScanCode::AltQ), M::kCanvas, c::OpenLayersDialog, "layers",
       "layers: new, remove, show or hide, choose, move, rename"},
      {Ext(ScanCode::AltA), M::kCanvas, c::OpenFramesDialog, "frames",
       "frames: new, remove, choose, play, the frame rate"},
      {Ext(ScanCode::AltZ), M::kCanvas, c::Undo, "undo", "undo the last change"},
      {Ext(ScanCode::AltBackspace), M::kCanvas, c::Undo, "undo", "undo the last change"},
      {Ext(ScanCode::AltR), M::kCanvas, c::Redo, "redo", "redo the last undone change"},
      {Ext(ScanCode::AltB), M::kCanvas, c::MarkBlock, "mark-block", "mark a block from the cursor"},
      {Ext(ScanCode::AltP), M::kCanvas, c::Paste, "paste", "paste the copied block at the cursor"},
      {Ext(ScanCode::AltV), M::kCanvas, c::PasteOver, "paste-over",
       "paste it, its blank cells leaving the canvas's"},
      {Ext(ScanCode::AltM), M::kCanvas, c::InsertFileAtCursor, "insert-file",
       "paste a file's art at the cursor, colours kept"},
      {kEnterKey, M::kCanvas, c::NewLine, "new-line", "to the start of the next line"},
      {kBackspaceKey, M::kCanvas, c::Backspace, "backspace", "blank the cell left of the cursor"},
      {Ext(ScanCode::Del), M::kCanvas, c::DeleteUnderCursor, "delete",
       "delete the character at the cursor"},
      {Ext(ScanCode::Ins), M::kCanvas, c::ToggleInsertMode, "insert-mode", "insert mode on or off"},
      {Ext(ScanCode::CtrlLeft), M::kCanvas, c::ShiftLeft, "shift-left",
       "shift the canvas a column left"},
      {Ext(ScanCode::CtrlRight), M::kCanvas, c::ShiftRight, "shift-right",
       "shift the canvas a column right"},
      {Ext(ScanCode::AltI), M::kCanvas, c::InsertLineAtCursor, "insert-line",
       "insert a blank line at the cursor"},
      {Ext(ScanCode::AltY), M::kCanvas, c::DeleteLineAtCursor, "delete-line",
       "delete the cursor's line"},
      {Ext(ScanCode::AltU), M::kCanvas, c::PickUpColourAtCursor, "pick-colour",
       "take the colour under the cursor"},
      {Ext(ScanCode::AltRight), M::kCanvas, c::NextForeground, "foreground-next",
       "the next foreground colour"},
      {Ext(ScanCode::AltLeft), M::kCanvas, c::PreviousForeground, "foreground-previous",
       "the foreground colour before"},
      {Ext(ScanCode::CtrlUp), M::kCanvas, c::NextBackground, "background-next",
       "the next background colour"},
      {Ext(ScanCode::CtrlDown), M::kCanvas, c::PreviousBackground, "background-previous",
       "the background colour before"},
      {Ext(ScanCode::AltG), M::kCanvas, c::OpenReference, "reference",
       "a PNG picture behind the canvas to draw over, and its keys"},
      {Key(), M::kCanvas, c::TakeType, "type", "type characters (no tool)"},
      {Key(), M::kCanvas, c::TakeBrush, "brush", "take the brush"},
      {Key(), M::kCanvas, c::TakeShade, "shade", "take the shade tool"},
      {Key(), M::kCanvas, c::TakeLine, "line", "take the line tool"},
      {Key(), M::kCanvas, c::TakeRectangle, "rectangle", "take the rectangle tool"},
      {Key(), M::kCanvas, c::TakeEllipse, "ellipse", "take the ellipse tool"},
      {Key(), M::kCanvas, c::TakeFill, "fill", "take the fill tool"},
      {Key(), M::kCanvas, c::TakePick, "pick", "take the colour picking tool"},
      {Key(), M::kCanvas, c::ToggleHalfBlocks, "half-blocks", "half-block pixels on or off"},
      {Key(), M::kCanvas, c::ToggleFilledShapes, "filled-shapes", "filled shapes on or off"},
      {Key(), M::kCanvas, c::ToggleMirror, "mirror", "the mirror on or off"},
      {Key(), M::kCanvas, c::TogglePen, "pen", "put the pen down or lift it"},
      {Key(), M::kCanvas, c::OpenGlyphTable, "glyphs", "choose the brush's glyph"},
      {Key(), M::kCanvas, c::BrushSize1, "brush-size-1", "a square brush of that size"},
      {Key(), M::kCanvas, c::BrushSize2, "brush-size-2", "a square brush of that size"},
      {Key(), M::kCanvas, c::BrushSize3, "brush-size-3", "a square brush of that size"},
      {Key(), M::kCanvas, c::BrushSize4, "brush-size-4", "a square brush of that size"},
      {Key(), M::kCanvas, c::BrushSize5, "brush-size-5", "a square brush of that size"},
      {Key(), M::kCanvas, c::BrushSize6, "brush-size-6", "a square brush of that size"},
      {Key(), M::kCanvas, c::BrushSize7, "brush-size-7", "a square brush of that size"},
      {Key(), M::kCanvas, c::BrushSize8, "brush-size-8", "a square brush of that size"},
      {Key(), M::kCanvas, c::BrushSize9, "brush-size-9", "a square brush of that size"},
      {Key(), M::kCanvas, c::TakeArtText, "art-text", "take the Art text tool"},
      {Key(), M::kCanvas, c::OpenFontDialog, "font", "choose the Art text tool's TheDraw font"},

      {Char('C'), M::kBlock, c::CopyBlock, "block-copy", "copy the block"},
      {Char('M'), M::kBlock, c::CutBlock, "block-cut", "cut the block"},
      {Char('E'), M::kBlock, c::EraseBlock, "block-erase", "erase the block"},
      {Char('F'), M::kBlock, c::FillBlock, "block-fill", "give the block the current colour"},
      {Char('X'), M::kBlock, c::FlipBlockAcross, "block-flip-across", "flip it left to right"},
      {Char('Y'), M::kBlock, c::FlipBlockOver, "block-flip-over", "flip it top to bottom"},
      {Char('V'), M::kBlock, c::MoveBlock, "block-move", "move it: Enter puts it down"},
      {Char('S'), M::kBlock, c::StampBlock, "block-stamp", "stamp it: each Enter puts a copy down"},
      {Char('Q'), M::kBlock, c::TurnBlockLeft, "block-turn-left", "turn the copy a quarter left"},
      {Char('W'), M::kBlock, c::TurnBlockRight, "block-turn-right",
       "turn the copy a quarter right"},
      {kEnterKey, M::kBlock, c::PutDownBlock, "block-put-down",
       "put the block moved or stamped down"},
      {kEscKey, M::kBlock, c::EndBlock, "end-block",
       "stop marking, or drop the block moved or stamped"},
      {Ext(ScanCode::AltB), M::kBlock, c::EndBlock, "mark-block",
       "stop marking, or drop the block moved or stamped"},
      {Ext(ScanCode::AltH), M::kBlock, c::OpenKeyHelp, "help", "the keys at hand"},

      {kUpKey, M::kReference, c::ReferenceUp, "picture-up", "move the picture up a cell"},
      {kDownKey, M::kReference, c::ReferenceDown, "picture-down", "move the picture down a cell"},
      {kLeftKey, M::kReference, c::ReferenceLeft, "picture-left", "move the picture left a cell"},
      {kRightKey, M::kReference, c::ReferenceRight, "picture-right",
       "move the picture right a cell"},
      {Char('+'), M::kReference, c::ReferenceLarger, "picture-larger",
       "scale the picture up a step"},
      {Char('='), M::kReference, c::ReferenceLarger, "picture-larger",
       "scale the picture up a step"},
      {Char('-'), M::kReference, c::ReferenceSmaller, "picture-smaller",
       "scale the picture down a step"},
      {Ext(ScanCode::PgUp), M::kReference, c::ReferenceStronger, "picture-stronger",
       "the picture 10 % stronger (in the window)"},
      {Ext(ScanCode::PgDn), M::kReference, c::ReferenceWeaker, "picture-weaker",
       "the picture 10 % weaker (in the window)"},
      {Char('O'), M::kReference, c::ReferenceAnother, "picture-open", "another picture"},
      {Ext(ScanCode::Del), M::kReference, c::ReferenceOff, "picture-off", "take the picture away"},
      {kEnterKey, M::kReference, c::ReferenceDone, "picture-done", "back to the canvas's keys"},
      {kEscKey, M::kReference, c::ReferenceDone, "picture-done", "back to the canvas's keys"},
      {Ext(ScanCode::AltG), M::kReference, c::ReferenceDone, "picture-done",
       "back to the canvas's keys"},
      {Ext(ScanCode::AltH), M::kReference, c::OpenKeyHelp, "help", "the keys at hand"},

      {Char('T'), M::kDrawDialog, c::TakeType, "type", "type characters (no tool)"},
      {Char('B'), M::kDrawDialog, c::TakeBrush, "brush", "the brush"},
      {Char('S'), M::kDrawDialog, c::TakeShade, "shade", "shade up (Backspace or right: down)"},
      {Char('L'), M::kDrawDialog, c::TakeLine, "line", "a line"},
      {Char('R'), M::kDrawDialog, c::TakeRectangle, "rectangle", "a rectangle"},
      {Char('E'), M::kDrawDialog, c::TakeEllipse, "ellipse", "an ellipse"},
      {Char('F'), M::kDrawDialog, c::TakeFill, "fill", "flood fill"},
      {Char('P'), M::kDrawDialog, c::TakePick, "pick", "pick up a colour"},
      {Char('H'), M::kDrawDialog, c::ToggleHalfBlocks, "half-blocks",
       "half-block pixels on or off"},
      {Char('N'), M::kDrawDialog, c::ToggleFilledShapes, "filled-shapes",
       "filled shapes on or off"},
      {Char('M'), M::kDrawDialog, c::ToggleMirror, "mirror", "the mirror on or off"},
      {Char('D'), M::kDrawDialog, c::TogglePen, "pen", "the pen down (the cursor keys draw) or up"},
      {Char('1'), M::kDrawDialog, c::BrushSize1, "brush-size-1",
       "a square brush of that size, in cells or pixels"},
      {Char('2'), M::kDrawDialog, c::BrushSize2, "brush-size-2",
       "a square brush of that size, in cells or pixels"},
      {Char('3'), M::kDrawDialog, c::BrushSize3, "brush-size-3",
       "a square brush of that size, in cells or pixels"},
      {Char('4'), M::kDrawDialog, c::BrushSize4, "brush-size-4",
       "a square brush of that size, in cells or pixels"},
      {Char('5'), M::kDrawDialog, c::BrushSize5, "brush-size-5",
       "a square brush of that size, in cells or pixels"},
      {Char('6'), M::kDrawDialog, c::BrushSize6, "brush-size-6",
       "a square brush of that size, in cells or pixels"},
      {Char('7'), M::kDrawDialog, c::BrushSize7, "brush-size-7",
       "a square brush of that size, in cells or pixels"},
      {Char('8'), M::kDrawDialog, c::BrushSize8, "brush-size-8",
       "a square brush of that size, in cells or pixels"},
      {Char('9'), M::kDrawDialog, c::BrushSize9, "brush-size-9",
       "a square brush of that size, in cells or pixels"},
      {Char('G'), M::kDrawDialog, c::OpenGlyphTable, "glyphs",
       "the 256 glyphs: the brush's character"},
      {Char('A'), M::kDrawDialog, c::TakeArtText, "art-text",
       "Art text: typed letters in a TheDraw font"},
      {Char('O'), M::kDrawDialog, c::OpenFontDialog, "font", "choose the TheDraw font (Art text)"},
  };
  // The dialogs' rows join the same table, so key files, --keys and the help treat them like the
  // rest. They are looked up by modes of their own, so coming last does not hide them.
  AddDialogKeyRows(rows);
  return rows;
}

// The modes in which a letter is a command and not text: there c and C both copy a block. In the
// rest case is kept, as a letter may be typed there. The rows of these modes are folded in Takes
// and the key by its callers, so both sides must ask this function.
bool FoldsCase(KeyMode mode) {
  return mode == KeyMode::kBlock || mode == KeyMode::kDrawDialog || mode == KeyMode::kPen ||
         mode == KeyMode::kReference || IsDialogMode(mode);
}

// A key file's letter may be in either case too.
bool Takes(const KeyRow& row, KeyMode mode, const Key& sought) {
  // The sought key must come in upper case already when the mode folds; here only the row's side
  // is folded. A file's "k" for a dialog's command is kept as written, and both K and k find it.
  return row.mode == mode && (FoldsCase(mode) ? UpperCaseKey(row.key) : row.key) == sought;
}

struct NamedKey {
  // Not owned: the text must live as long as the list does.
  const char* name;
  Key key;
};

std::vector<NamedKey> MakeNamedKeys() {
  // The order counts: KeyName gives the first name whose key matches, and the control letters
  // added at the end look for a key already named here. Space and Tab need names because a key
  // file's line is split at blanks.
  std::vector<NamedKey> named = {
      {"Enter", kEnterKey},
      {"Esc", kEscKey},
      {"Backspace", kBackspaceKey},
      {"Tab", Char('\t')},
      {"Space", Char(' ')},
      {"Up", kUpKey},
      {"Down", kDownKey},
      {"Left", kLeftKey},
      {"Right", kRightKey},
      {"Home", Ext(ScanCode::Home)},
      {"End", Ext(ScanCode::End)},
      {"PgUp", Ext(ScanCode::PgUp)},
      {"PgDn", Ext(ScanCode::PgDn)},
      {"Ins", Ext(ScanCode::Ins)},
      {"Del", Ext(ScanCode::Del)},
      {"Ctrl+Left", Ext(ScanCode::CtrlLeft)},
      {"Ctrl+Right", Ext(ScanCode::CtrlRight)},
      {"Ctrl+Up", Ext(ScanCode::CtrlUp)},
      {"Ctrl+Down", Ext(ScanCode::CtrlDown)},
      {"Alt+Left", Ext(ScanCode::AltLeft)},
      {"Alt+Right", Ext(ScanCode::AltRight)},
      {"Ctrl+Home", Ext(ScanCode::CtrlHome)},
      {"Ctrl+End", Ext(ScanCode::CtrlEnd)},
      {"F11", Ext(ScanCode::F11)},
      {"F12", Ext(ScanCode::F12)},
      {"Alt+Backspace", Ext(ScanCode::AltBackspace)},
  };
  // Static because each NamedKey keeps a bare pointer into these strings; as plain locals they
  // would be gone once the list is returned.
  static const std::string kFunctionNames[] = {"F1", "F2", "F3", "F4", "F5",
                                               "F6", "F7", "F8", "F9", "F10"};
  for (int i = 0; i < 10; ++i) {
    // Counts on F1 to F10 being consecutive, so i = 9 gives F10; F11 and F12 stand in the table
    // above with their own codes.
    named.push_back({kFunctionNames[i].c_str(), Ext(ScanCode(int(ScanCode::F1) + i))});
  }
  // The letters' scan codes follow the keyboard's rows.
  struct AltLetter {
    const char* name;
    ScanCode code;
  };
  // On a PC keyboard the key after A is S, so counting up from AltA would name the wrong letters.
  static const AltLetter kLetters[] = {
      {"Alt+A", ScanCode::AltA}, {"Alt+B", ScanCode::AltB}, {"Alt+C", ScanCode::AltC},
      {"Alt+D", ScanCode::AltD}, {"Alt+E", ScanCode::AltE}, {"Alt+F", ScanCode::AltF},
      {"Alt+G", ScanCode::AltG}, {"Alt+H", ScanCode::AltH}, {"Alt+I", ScanCode::AltI},
      {"Alt+J", ScanCode::AltJ}, {"Alt+K", ScanCode::AltK}, {"Alt+L", ScanCode::AltL},
      {"Alt+M", ScanCode::AltM}, {"Alt+N", ScanCode::AltN}, {"Alt+O", ScanCode::AltO},
      {"Alt+P", ScanCode::AltP}, {"Alt+Q", ScanCode::AltQ}, {"Alt+R", ScanCode::AltR},
      {"Alt+S", ScanCode::AltS}, {"Alt+T", ScanCode::AltT}, {"Alt+U", ScanCode::AltU},
      {"Alt+V", ScanCode::AltV}, {"Alt+W", ScanCode::AltW}, {"Alt+X", ScanCode::AltX},
      {"Alt+Y", ScanCode::AltY}, {"Alt+Z", ScanCode::AltZ},
  };
  for (const AltLetter& letter : kLetters) named.push_back({letter.name, Ext(letter.code)});
  static const char* const kDigits[] = {"Alt+1", "Alt+2", "Alt+3", "Alt+4", "Alt+5",
                                        "Alt+6", "Alt+7", "Alt+8", "Alt+9"};
  for (int digit = 1; digit <= 9; ++digit) named.push_back({kDigits[digit - 1], Alt(digit)});
  // A control character by its letter, unless it has a name above (Ctrl+H,
  // Ctrl+I and Ctrl+M are Backspace, Tab and Enter). They type on the canvas
  // but may be added to a dialog's keys.
  static const char* const kControls[] = {
      "Ctrl+A", "Ctrl+B", "Ctrl+C", "Ctrl+D", "Ctrl+E", "Ctrl+F", "Ctrl+G", "Ctrl+H", "Ctrl+I",
      "Ctrl+J", "Ctrl+K", "Ctrl+L", "Ctrl+M", "Ctrl+N", "Ctrl+O", "Ctrl+P", "Ctrl+Q", "Ctrl+R",
      "Ctrl+S", "Ctrl+T", "Ctrl+U", "Ctrl+V", "Ctrl+W", "Ctrl+X", "Ctrl+Y", "Ctrl+Z"};
  for (int letter = 0; letter < 26; ++letter) {
    // Ctrl with a letter sends the letter's place in the alphabet: Ctrl+A is 1, Ctrl+Z is 26.
    Key key = Char(char(letter + 1));
    bool taken = false;
    // For letter 7 the key is 8, which Backspace has already, so "Ctrl+H" is not added and
    // KeyNamed does not know it. Without the test a key file could name a key one way and see it
    // shown under another name.
    for (const NamedKey& other : named) taken = taken || other.key == key;
    if (!taken) named.push_back({kControls[letter], key});
  }
  return named;
}

const std::vector<NamedKey>& NamedKeys() {
  // Built at the first call and kept, as KeyName and KeyNamed run through it for each row of the
  // help and each line of a key file.
  static const std::vector<NamedKey> named = MakeNamedKeys();
  return named;
}

// Equal but for case. Both must end together: "Alt" fails against "Alt+A", since b has characters
// left, and an empty name matches nothing in the list.
bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    // tolower wants the range of an unsigned char; a plain char above 127 may be negative.
    if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

const std::vector<KeyRow>& DefaultKeyRows() {
  // Filled once and handed out as const, so pointers to its rows stay good; CommandListText keeps
  // some while it gathers.
  static const std::vector<KeyRow> rows = MakeDefaultRows();
  return rows;
}

const KeyMap& DefaultKeyMap() {
  // A copy of the rows with bound 0, as none comes from a file, and no problems. Its rows have
  // other addresses than DefaultKeyRows' own, so pointers from the two do not compare equal.
  static const KeyMap map{DefaultKeyRows(), 0, {}};
  return map;
}

const KeyRow* FindKeyRow(const KeyMap& keys, KeyMode mode, const Key& key) {
  // Rows that wait for a binding hold an empty key, so an empty one would match the first of them.
  if (key.empty()) return nullptr;
  Key sought = FoldsCase(mode) ? UpperCaseKey(key) : key;
  // The first match wins. A file's rows stand at the front, a later line before an earlier one, so
  // a binding hides the default for that key. The pointer is into keys.rows and lasts as long as
  // the map is left alone.
  for (const KeyRow& row : keys.rows) {
    if (Takes(row, mode, sought)) return &row;
  }
  return nullptr;
}

std::vector<const KeyRow*> RowsOfKey(const KeyMap& keys, const std::vector<KeyMode>& modes,
                                     const Key& key) {
  std::vector<const KeyRow*> found;
  // An empty key would otherwise collect the rows that have no key yet.
  if (key.empty()) return found;
  // Two passes, the file's rows and then the defaults, each over all the modes. With Alt+Z bound
  // to "help", a joint finds the canvas's bound row first, then the joint's own undo, then the
  // canvas's undo; a single pass by mode would let the joint's default win over what the file
  // says. Without a file bound is 0 and the first pass is empty.
  size_t parts[][2] = {{0, keys.bound}, {keys.bound, keys.rows.size()}};
  for (const auto& part : parts) {
    // Modes outside, rows inside: a mode's rank comes before a row's place in the table. Turned
    // round, the table's order would decide between modes.
    for (KeyMode mode : modes) {
      // Folded for each mode anew, as one lookup may mix them: d becomes D for kPen but stays d
      // for kCanvas.
      Key sought = FoldsCase(mode) ? UpperCaseKey(key) : key;
      for (size_t i = part[0]; i < part[1]; ++i) {
        const KeyRow& row = keys.rows[i];
        // Later matches are kept behind the first; the key help takes the front one as what the
        // key reaches.
        if (Takes(row, mode, sought)) found.push_back(&row);
      }
    }
  }
  return found;
}

std::vector<KeyMode> ModesInHand(const KeyContext& context) {
  // The order returned is the order of precedence, and the key help relies on it as well. With a
  // workspace, the pen down, half blocks and the brush in hand it is kDocuments, kPen, kPixels,
  // kMove, kDrawing, kCanvas: Up finds DrawUp first, then PixelUp, then CursorUp.
  const EditSession& session = context.session;
  // While the picture's keys are in hand only they count.
  if (session.reference.adjusting) return {KeyMode::kReference};
  bool pixels = session.draw.halfBlocks != 0;
  // While a block is marked only the cursor keys and the block's own keys
  // count.
  if (BlockMarking(session)) {
    // kPixels has rows for up and down alone; left and right come from kMove, so that must stay in
    // the list. kCanvas is absent, which is why kBlock needs its own row for Alt+H.
    if (pixels) return {KeyMode::kPixels, KeyMode::kMove, KeyMode::kBlock};
    return {KeyMode::kMove, KeyMode::kBlock};
  }
  std::vector<KeyMode> modes;
  // Before the documents and the canvas, so that Alt+N in a joint reaches JointOneCanvas and not
  // NewDocument.
  if (context.joint != nullptr) modes.push_back(KeyMode::kJoint);
  // Without a workspace Alt+L falls through to the canvas's own load.
  if (context.workspace != nullptr) modes.push_back(KeyMode::kDocuments);
  // Before kPixels and kMove, whose rows for the cursor keys would otherwise move without drawing.
  if (session.draw.penDown != 0) modes.push_back(KeyMode::kPen);
  if (pixels) modes.push_back(KeyMode::kPixels);
  modes.push_back(KeyMode::kMove);
  // Art text types: Space is a letter of it, not a tool's key.
  if (session.draw.tool == DrawTool::kArtText) {
    // Ahead of kCanvas, so Backspace takes back a letter and does not blank a cell.
    modes.push_back(KeyMode::kArtText);
  } else if (session.draw.tool != DrawTool::kType) {
    // Also ahead of kCanvas: with a tool in hand Backspace is shade-down. Plain typing adds no
    // mode, and Backspace then goes to the canvas.
    modes.push_back(KeyMode::kDrawing);
  }
  modes.push_back(KeyMode::kCanvas);
  return modes;
}

std::string KeyName(const Key& key) {
  // The list is tried first; a printable character outside it is its own name, and a key with
  // neither gives an empty text.
  for (const NamedKey& named : NamedKeys()) {
    if (named.key == key) return named.name;
  }
  if (key.size() == 1 && std::isgraph(uint8_t(key[0]))) return key;
  return "";
}

Key KeyNamed(const std::string& name) {
  // One character is taken as itself with its case kept, so a and A are two keys here; FoldsCase
  // brings them together in the modes that want it. Longer names may be in either case: alt+z is
  // Alt+Z.
  if (name.size() == 1 && std::isgraph(uint8_t(name[0]))) return name;
  for (const NamedKey& named : NamedKeys()) {
    if (SameName(name, named.name)) return named.key;
  }
  // Empty for an unknown name, which TakeLine turns into a problem for its line.
  return Key();
}

}  // namespace cellsmith
