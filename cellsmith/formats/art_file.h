#pragma once
#include <cstdint>
#include <string>

#include "cellsmith/art/canvas.h"
#include "cellsmith/art/document.h"

namespace cellsmith {

// What the ANSI reader's load screen goes through while a file plays onto
// it: cleared as it starts, drawn after every line end and every block read
// (also within a line longer than a block), and once more as it ends.
enum class PlayStep { kStart, kDrawn, kEnd };

// Whoever watches a load play (the editor shows the load screen on the text
// screen); a load without one plays unseen. cells holds rows rows of columns
// cells, two bytes each: the load screen's 25 rows and its hidden one.
struct PlayWatcher {
  void (*watch)(void* context, PlayStep step, const uint8_t* cells, int columns,
                int rows) = nullptr;
  void* context = nullptr;
  // The width of the text screen the load is seen on: a load screen as wide
  // starts as that screen clears (spaces in light grey), any other empty.
  int screenColumns = 80;
};

// Reads folder + name into the document: the reader the file's magic, SAUCE
// type or extension selects, on a blank canvas `columns` wide (a file that
// gives its width replaces it), then NormalizeCells. The file is then the
// document's: its fileName is the base and its filePath the file, so that a
// save proposes exactly this file again. What the user should be told of
// the file (a font's glyphs that cannot be shown) goes to `notice`. A failed
// load leaves the canvas, the names and the file's facts as they were and
// returns the errno value. The history is the caller's.
int ReadArtFile(Document& document, const std::string& folder, const std::string& name,
                std::string& notice, int columns = kCanvasColumns,
                const PlayWatcher* watcher = nullptr);

// The file folder + name becomes the document's: fileName its base as the
// dialogs show it, filePath the file, so a save proposes exactly it again.
void TakeFileName(Document& document, const std::string& folder, const std::string& name);

// After a load that left the canvas blank, why, for the status line: the
// file in hand is empty, or none of its bytes were art in the format it was
// read as. Empty while the canvas has art.
std::string NothingReadText(const Document& document);

// What a user is told of a failed read: a file that a reader refused
// (EBADMSG) is damaged or not of its format, any other error the file
// services' own text.
const char* ReadFailureText(int error);

}  // namespace cellsmith
