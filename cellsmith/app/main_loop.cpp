#include "cellsmith/app/main_loop.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cellsmith/app/dialog_key_rows.h"
#include "cellsmith/app/key_file.h"
#include "cellsmith/app/key_table.h"
#include "cellsmith/app/reference_image.h"
#include "cellsmith/app/start_file.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/edit/block.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/edit/character_set.h"
#include "cellsmith/edit/documents.h"
#include "cellsmith/edit/draw_pen.h"
#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/edit/kept_work.h"
#include "cellsmith/edit/pass_hooks.h"
#include "cellsmith/edit/paste_text.h"
#include "cellsmith/edit/rescue_dump.h"
#include "cellsmith/edit/undo_steps.h"
#include "cellsmith/formats/artwork_sauce.h"
#include "cellsmith/formats/project_steps.h"
#include "cellsmith/joint/client.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/dialog_cover.h"
#include "cellsmith/screen/paint_pass.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/refresh.h"
#include "cellsmith/screen/screen_fit.h"
#include "cellsmith/screen/status_line.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/backend.h"
#include "platform/text/clipboard.h"
#include "platform/text/shell.h"
#include "platform/text/text_screen.h"

namespace cellsmith {
namespace {

// What one pass read from the mouse.
struct PointerState {
  int16_t column;
  int16_t row;
  bool button;   // left
  int buttons;   // bit 0 left, bit 1 right
  int16_t half;  // of the cell: 0 upper, 1 lower, -1 not reported
};

void SetDefaults(EditSession& session) {
  session.loadPath = "./";  // this platform's separator
  session.loadFilespec = "*.*";
  session.cursor = CursorPos{0, 0};
  session.viewport = Viewport{0, 0, ViewLastRow(-1)};
  session.insertMode = 0;
  session.foreground = 7;
  session.background = 0;
  session.bright = 0;
  session.blink = 0;
  session.statusLine = -1;
  session.statusMessage.clear();
  session.reference = ReferenceView{};
}

// The view moved: all of it is drawn at the end of the pass.
void Redraw(const KeyContext& c) { MarkViewMoved(c.session.damage); }

void Refresh(const KeyContext& c) { MarkRefresh(c.session.damage); }

// The cursor goes to the pointer's cell; below the viewport it stops on the
// last row.
void FollowPointer(const KeyContext& c, const PointerState& pointer) {
  Viewport& view = c.session.viewport;
  int lastLine = c.document.canvas.LastLine();
  int16_t row = std::min(pointer.row, view.lastRow);
  // A canvas shorter than the viewport keeps the cursor on its own lines.
  row = int16_t(std::min(int(row), lastLine - view.topLine));
  c.session.cursor.line = int16_t(view.topLine + row);
  view.cursorRow = row;
  c.session.cursor.column =
      int16_t(std::min(view.leftColumn + pointer.column, c.document.canvas.LastColumn()));
  Refresh(c);
}

// Each touch of the top row scrolls one line: the pointer is moved off it.
void ScrollUpAtEdge(const KeyContext& c, const PointerState& pointer) {
  Viewport& view = c.session.viewport;
  CursorPos& cursor = c.session.cursor;
  if (view.topLine <= 0) return;
  --view.topLine;
  MovePointer(pointer.column, 1);
  if (view.cursorRow < view.lastRow) {
    ++view.cursorRow;
  } else {
    --cursor.line;
  }
  Redraw(c);
  Refresh(c);
}

void ScrollDownAtEdge(const KeyContext& c, const PointerState& pointer) {
  Viewport& view = c.session.viewport;
  CursorPos& cursor = c.session.cursor;
  if (view.topLine + view.lastRow >= c.document.canvas.LastLine()) return;
  ++view.topLine;
  MovePointer(pointer.column, int16_t(view.lastRow - 1));
  if (view.cursorRow > 0) {
    --view.cursorRow;
  } else {
    ++cursor.line;
  }
  Redraw(c);
  Refresh(c);
}

// The wheel scrolls three lines a notch; the cursor keeps its canvas line
// while that stays in view, as with the edge scroll.
void ScrollByWheel(const KeyContext& c, int16_t notches) {
  constexpr int kLinesPerNotch = 3;
  Viewport& view = c.session.viewport;
  CursorPos& cursor = c.session.cursor;
  int highest = std::max(0, c.document.canvas.LastLine() - view.lastRow);
  int top = std::clamp(view.topLine + notches * kLinesPerNotch, 0, highest);
  if (top == view.topLine) return;
  int row = std::clamp(cursor.line - top, 0, int(view.lastRow));
  view.topLine = int16_t(top);
  view.cursorRow = int16_t(row);
  cursor.line = int16_t(top + row);
  Redraw(c);
  Refresh(c);
}

// A drawing tool takes the pointer while a button is down: the cursor
// follows it as it would without one, and the tool works at the cursor's
// cell, so both always agree on where the pointer is.
void DrawByPointer(const KeyContext& c, const PointerState& pointer) {
  EditPlace before = CurrentPlace(c.session);
  FollowPointer(c, pointer);
  PointerSpot spot{c.session.cursor.column, c.session.cursor.line, pointer.half};
  DrawWithPointer(c.document, c.session, spot, pointer.buttons, before);
  Refresh(c);
}

// A paste is typed or placed whole, and undone whole.
void Paste(const KeyContext& c, const std::string& pasted) {
  if (BlockMarking(c.session)) return;
  EndPenStroke(c.document, c.session);
  EditPlace before = CurrentPlace(c.session);
  PasteText(c.document, c.session, pasted);
  RecordChange(c.document, c.session, before);
  Redraw(c);
  Refresh(c);
}

void HandleMouse(const KeyContext& c, const PointerState& pointer) {
  if (pointer.button) return FollowPointer(c, pointer);
  if (pointer.row == 0) return ScrollUpAtEdge(c, pointer);
  if (pointer.row >= c.session.viewport.lastRow) ScrollDownAtEdge(c, pointer);
}

// What a pass reads and what its commands change; returns true once the
// Exit prompt answered exit. Nothing here paints: the pass's paint step does.
bool TakeInput(Workspace& workspace, const KeyMap& keys) {
  Document& document = DocumentInHand(workspace);
  EditSession& session = workspace.session;
  const PassHooks* gHooks = CurrentPassHooks();
  KeyContext c{document, session, &workspace, nullptr, keys};
  ShowDocumentLook(document);
  // Only on the canvas is Esc alone not urgent (it types character 27), so
  // only here may Esc then a key stand for Alt; dialogs close at once.
  platform::SetEscapePrefix(true);
  Key key = PollKey();
  platform::SetEscapePrefix(false);
  PointerState pointer{};
  ReadPointerState(pointer.column, pointer.row, pointer.half, pointer.buttons);
  pointer.button = (pointer.buttons & 1) != 0;
  if (key.empty()) {
    std::string pasted;
    if (platform::TakePaste(pasted)) {
      Paste(c, pasted);
      if (gHooks) gHooks->afterCommand(document, session);
      return false;
    }
    if (int16_t notches = TakeWheel()) return ScrollByWheel(c, notches), false;
    if (PointerDraws(session, pointer.buttons)) {
      DrawByPointer(c, pointer);
      // A stroke is one change once it ends: then it goes to the joint too.
      if (gHooks) gHooks->afterCommand(document, session);
      return false;
    }
    bool idle = pointer.row >= 1 && pointer.row < c.session.viewport.lastRow && !pointer.button;
    if (!idle) HandleMouse(c, pointer);
    return false;
  }
  if (!session.statusMessage.empty()) {
    session.statusMessage.clear();
    MarkStatusFrame(session.damage);
  }
  c.joint = joint::JointOf(document);
  LiftReference(session);
  if (CarryOutKey(c, key) && gHooks) gHooks->afterCommand(document, session);
  // Dialogs read only keys: a click, a wheel turn or a paste made while one
  // was open must not reach the canvas once it has closed.
  LeftButtonDown();
  TakeWheel();
  platform::ClearPastes();
  MarkRefresh(session.damage);
  return c.quit;
}

// The end of every pass: what arrived from the joint is taken once the
// pass's own input is, the screen follows the display's size, and one paint
// draws what all of it changed, on the document in hand by then (a key may
// have put another there), before the next poll shows it.
//
// The joint's work is never begun again inside itself: a dialog it opens
// (the server has gone) waits with the rest of the pass going on.
bool gTakingJoint = false;

void EndPass(Workspace& workspace) {
  const PassHooks* hooks = CurrentPassHooks();
  if (hooks && !gTakingJoint) {
    gTakingJoint = true;
    hooks->eachPass(DocumentInHand(workspace), workspace.session);
    gTakingJoint = false;
  }
  FitScreenToDisplay(workspace);
  SayUnwrittenSteps(DocumentInHand(workspace), workspace.session);
  PaintPass(DocumentInHand(workspace), workspace.session, &workspace);
  // A dialog's blank cells are its own: the picture comes back once it closes.
  if (!DialogsOpen()) PlaceReference(DocumentInHand(workspace), workspace.session);
}

// While a dialog waits for its key the pass goes on beneath it: others'
// changes are taken and one's own cursor sent, the screen follows the
// display, and what that changed is painted under the dialogs, which stay
// as they drew themselves.
bool gBeneathDialogs = false;

void PassBeneathDialogs() {
  if (!DialogsOpen() || gBeneathDialogs) return;
  gBeneathDialogs = true;
  DialogCells kept = KeepDialogCells();
  EndPass(EditorWorkspace());
  PutBackDialogCells(kept);
  gBeneathDialogs = false;
}

// The pass goes on beneath dialogs only while the editor runs, whichever
// way it ends.
struct PassBeneathDialogsWhileRunning {
  PassBeneathDialogsWhileRunning() {
    UncoverDialogs();
    SetWaitStep(PassBeneathDialogs);
  }
  ~PassBeneathDialogsWhileRunning() {
    SetWaitStep(nullptr);
    UncoverDialogs();
  }
};

// The end of a pass outside any dialog: every dialog its keys opened has
// closed, and so has any the joint's work opens at its end.
void EndPassOutsideDialogs(Workspace& workspace) {
  UncoverDialogs();
  EndPass(workspace);
  UncoverDialogs();
}

bool RunPass(Workspace& workspace, const KeyMap& keys) {
  bool quit = TakeInput(workspace, keys);
  EndPassOutsideDialogs(workspace);
  return quit;
}

void ShutDown() {
  platform::EnablePastes(false);
  HidePointer();
  PlaceTextCursor(kKeep, kKeep, 0);
  platform::Present();
}

}  // namespace

void StartEditor(Workspace& workspace) {
  workspace.documents.resize(1);
  if (!workspace.documents[0]) workspace.documents[0] = std::make_unique<Document>();
  workspace.places.assign(1, DocumentPlace{});
  workspace.current = 0;
  Document& document = *workspace.documents[0];
  EditSession& session = workspace.session;
  // The screen is as large as the display from the start.
  TakeDisplaySize();
  SetDefaults(session);
  InitTextScreen();
  ResetDocument(document);
  ResetBlocks(session);
  ResetDrawing(session);
  FillCharacterSet(session.characterSet);
  const Viewport& view = session.viewport;
  SetPointerRowRange(0, int16_t(view.lastRow * 8 + 7));
  // The first pass's paint draws the canvas, the status line and the cursor.
  MarkWholeScreen(session.damage);
  PlaceTextCursor(kKeep, kKeep, 1, 0, 4);
  ShowPointer();
  ShowPointer();
  platform::SetTerminationHook(RescueCanvas);
  platform::EnablePastes(true);
}

void RunShell(const Document& document, const EditSession& session) {
  std::vector<uint8_t> saved(platform::ScreenBytes());
  HidePointer();
  std::memcpy(saved.data(), platform::ScreenMemory(), saved.size());
  PlaceTextCursor(kKeep, kKeep, kKeep, 15, 15);
  // The shell starts on the screen as it is now, without the Exit prompt that
  // was repainted away after the last key poll.
  platform::Present();
  platform::ShellOutcome outcome = platform::RunShell();
  std::memcpy(platform::ScreenMemory(), saved.data(), saved.size());
  PlaceTextCursor(kKeep, kKeep, kKeep, 0, 4);
  ShowPointer();
  // The editor's error texts; the canvas is kept and editing goes on.
  if (outcome == platform::ShellOutcome::kOutOfMemory) {
    ShowErrorBox(document, session, "Out of memory");
  }
  if (outcome == platform::ShellOutcome::kCannotStart) {
    ShowErrorBox(document, session, "Illegal function call");
  }
}

int RunEditor(const std::string& startFile, const KeyMap& keys, CanvasSize startSize) {
  Workspace& workspace = EditorWorkspace();
  PassBeneathDialogsWhileRunning beneath;
  DialogKeysFromMap dialogKeys(keys);
  StartEditor(workspace);
  if (startSize.columns > 0) {
    Document& document = DocumentInHand(workspace);
    document.canvas = BlankCanvas(startSize.columns, startSize.lines);
    ResetHistory(document);
    MarkStatusFrame(workspace.session.damage);
    MarkViewMoved(workspace.session.damage);
  }
  if (!startFile.empty()) {
    Document& document = DocumentInHand(workspace);
    OpenStartFile(document, workspace.session, startFile);
    // Editing starts at the named file: there is nothing before it to undo,
    // and undoing the first change must not take its name away. A project
    // brings the history of its sessions before.
    if (StepsFile(document).empty()) ResetHistory(document);
    // The load screen drew over all of it.
    MarkWholeScreen(workspace.session.damage);
  }
  ShowStartReference(DocumentInHand(workspace), workspace.session);
  // What the start file's load said comes first; the key file's problems
  // are written out again when the editor ends.
  if (workspace.session.statusMessage.empty())
    workspace.session.statusMessage = KeyFileNotice(keys);
  // A joined editor takes the joint's canvas before the first key.
  EndPassOutsideDialogs(workspace);
  while (!RunPass(workspace, keys)) {
  }
  ShutDown();
  return 0;
}

}  // namespace cellsmith
