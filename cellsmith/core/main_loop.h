#pragma once

namespace cellsmith {

// Start-up: the state record's fixed defaults, the text screen, the blank
// canvas, the viewport, the status line, the text cursor and the pointer.
void StartEditor();

// The status line's value fields and the text cursor on the editing position,
// as after every key and mouse action.
void RefreshAfterCommand();

// The temporary exit to the command interpreter; the screen is given back as
// it was. A shell that cannot start is reported in an error box.
void RunShell();

}  // namespace cellsmith
