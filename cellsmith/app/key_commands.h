#pragma once
#include "cellsmith/app/key_map.h"

// The commands of the key map, each as its rows in key_map.cpp name it.
namespace cellsmith::commands {

// key_commands_move.cpp: the cursor and the view, with half-block pixels
// Up and Down by half a cell.
Shown CursorUp(KeyContext& c);
Shown CursorDown(KeyContext& c);
Shown CursorLeft(KeyContext& c);
Shown CursorRight(KeyContext& c);
Shown LineStart(KeyContext& c);
Shown LineEnd(KeyContext& c);
Shown PageUp(KeyContext& c);
Shown PageDown(KeyContext& c);
Shown GoToTop(KeyContext& c);
Shown GoToEnd(KeyContext& c);
Shown NewLine(KeyContext& c);
Shown PixelUp(KeyContext& c);
Shown PixelDown(KeyContext& c);

// key_commands_canvas.cpp: the canvas's edits and dialogs.
Shown Backspace(KeyContext& c);
Shown DeleteUnderCursor(KeyContext& c);
Shown ToggleInsertMode(KeyContext& c);
Shown ShiftLeft(KeyContext& c);
Shown ShiftRight(KeyContext& c);
Shown InsertLineAtCursor(KeyContext& c);
Shown DeleteLineAtCursor(KeyContext& c);
Shown PickUpColourAtCursor(KeyContext& c);
Shown Undo(KeyContext& c);
Shown Redo(KeyContext& c);
Shown MarkBlock(KeyContext& c);
Shown Paste(KeyContext& c);
Shown OpenColourPicker(KeyContext& c);
Shown OpenOptions(KeyContext& c);
Shown OpenFileMenu(KeyContext& c);
Shown OpenSaveDialog(KeyContext& c);
Shown OpenLoadDialog(KeyContext& c);
Shown OpenSauceDialog(KeyContext& c);
Shown OpenCanvasSize(KeyContext& c);
Shown OpenKeyHelp(KeyContext& c);

// key_commands_layers.cpp: the layers and frames of the document.
Shown OpenLayersDialog(KeyContext& c);
Shown OpenFramesDialog(KeyContext& c);

// key_commands_documents.cpp: the open documents.
Shown NewDocument(KeyContext& c);
Shown LoadIntoNewDocument(KeyContext& c);
Shown CloseDocument(KeyContext& c);
Shown Exit(KeyContext& c);
Shown SwitchTo1(KeyContext& c);
Shown SwitchTo2(KeyContext& c);
Shown SwitchTo3(KeyContext& c);
Shown SwitchTo4(KeyContext& c);
Shown SwitchTo5(KeyContext& c);
Shown SwitchTo6(KeyContext& c);
Shown SwitchTo7(KeyContext& c);
Shown SwitchTo8(KeyContext& c);
Shown SwitchTo9(KeyContext& c);

// key_commands_block.cpp: a marked block.
Shown CopyBlock(KeyContext& c);
Shown CutBlock(KeyContext& c);
Shown EraseBlock(KeyContext& c);
Shown FillBlock(KeyContext& c);
Shown FlipBlockAcross(KeyContext& c);
Shown FlipBlockOver(KeyContext& c);
Shown EndBlock(KeyContext& c);
Shown MoveBlock(KeyContext& c);
Shown StampBlock(KeyContext& c);
Shown PutDownBlock(KeyContext& c);
Shown TurnBlockLeft(KeyContext& c);
Shown TurnBlockRight(KeyContext& c);
Shown PasteOver(KeyContext& c);

// key_commands_draw.cpp: the Draw dialog, its tools and switches, and a
// tool at work.
Shown OpenDrawDialog(KeyContext& c);
Shown TakeType(KeyContext& c);
Shown TakeBrush(KeyContext& c);
Shown TakeShade(KeyContext& c);
Shown TakeLine(KeyContext& c);
Shown TakeRectangle(KeyContext& c);
Shown TakeEllipse(KeyContext& c);
Shown TakeFill(KeyContext& c);
Shown TakePick(KeyContext& c);
Shown ToggleHalfBlocks(KeyContext& c);
Shown ToggleFilledShapes(KeyContext& c);
Shown ToggleMirror(KeyContext& c);
Shown ApplyTool(KeyContext& c);
Shown DropShape(KeyContext& c);
Shown ShadeDown(KeyContext& c);

// key_commands_joint.cpp: a joined editor's own keys.
Shown JointUndo(KeyContext& c);
Shown JointRedo(KeyContext& c);
Shown JointSave(KeyContext& c);
Shown JointWho(KeyContext& c);
Shown JointSay(KeyContext& c);
Shown JointOneCanvas(KeyContext& c);
Shown JointAgreeToReplace(KeyContext& c);

}  // namespace cellsmith::commands
