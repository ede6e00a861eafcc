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
Shown InsertFileAtCursor(KeyContext& c);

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
Shown TogglePen(KeyContext& c);
Shown OpenGlyphTable(KeyContext& c);
Shown BrushSize1(KeyContext& c);
Shown BrushSize2(KeyContext& c);
Shown BrushSize3(KeyContext& c);
Shown BrushSize4(KeyContext& c);
Shown BrushSize5(KeyContext& c);
Shown BrushSize6(KeyContext& c);
Shown BrushSize7(KeyContext& c);
Shown BrushSize8(KeyContext& c);
Shown BrushSize9(KeyContext& c);

// key_commands_pen.cpp: the cursor keys with the pen down, and lifting it.
Shown DrawUp(KeyContext& c);
Shown DrawDown(KeyContext& c);
Shown DrawLeft(KeyContext& c);
Shown DrawRight(KeyContext& c);
Shown LiftPen(KeyContext& c);

// key_commands_colour.cpp: the colour a step at a time, without a dialog.
Shown NextForeground(KeyContext& c);
Shown PreviousForeground(KeyContext& c);
Shown NextBackground(KeyContext& c);
Shown PreviousBackground(KeyContext& c);

// key_commands_art_text.cpp: the Art text tool and its font dialog.
Shown TakeArtText(KeyContext& c);
Shown OpenFontDialog(KeyContext& c);
Shown TakeBackArtLetter(KeyContext& c);
Shown LeaveArtText(KeyContext& c);

// key_commands_joint.cpp: a joined editor's own keys.
Shown JointUndo(KeyContext& c);
Shown JointRedo(KeyContext& c);
Shown JointSave(KeyContext& c);
Shown JointWho(KeyContext& c);
Shown JointSay(KeyContext& c);
Shown JointOneCanvas(KeyContext& c);
Shown JointAgreeToReplace(KeyContext& c);

// key_commands_reference.cpp: the picture behind the canvas.
Shown OpenReference(KeyContext& c);
Shown ReferenceUp(KeyContext& c);
Shown ReferenceDown(KeyContext& c);
Shown ReferenceLeft(KeyContext& c);
Shown ReferenceRight(KeyContext& c);
Shown ReferenceLarger(KeyContext& c);
Shown ReferenceSmaller(KeyContext& c);
Shown ReferenceStronger(KeyContext& c);
Shown ReferenceWeaker(KeyContext& c);
Shown ReferenceAnother(KeyContext& c);
Shown ReferenceOff(KeyContext& c);
Shown ReferenceDone(KeyContext& c);

}  // namespace cellsmith::commands
