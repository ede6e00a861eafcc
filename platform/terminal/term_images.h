#pragma once
#include <string>

#include "platform/text/reference_image.h"

namespace platform::term {

// Base64 of `bytes`, padded to whole groups of four.
std::string Base64(const std::string& bytes);

// A kitty-protocol transfer: `keys` (without the chunking and quiet keys)
// and `payload` (base64) in escape codes of at most the protocol's longest
// chunk each; the keys go with the first, the quiet flag with every one.
void AppendKittyTransfer(const std::string& keys, const std::string& payload, std::string& out);

// Whether the program runs inside tmux or screen (TERM, TMUX and STY as the
// environment has them; null for unset). They take an APC string for a
// title: a kitty query would become the pane's title, so none is sent.
bool InsideMultiplexer(const char* term, const char* tmux, const char* sty);

// The reference picture in a kitty terminal: its file's PNG sent once under
// its own id, then placed (and placed anew, replacing the last) under the
// text and under every cell that has a background colour of its own, so it
// shows only where cells are drawn in the terminal's default background.
void AppendReferenceTransfer(const ReferencePicture& picture, std::string& out);

// The placement's bytes for a terminal that shows the frame's rows from
// `topRow` on its first row, `shownRows` of them and `shownColumns`
// columns: the picture cut to the part of its area on the terminal and
// scaled to those cells, with the cursor and colours kept; its removal
// when none of it is there. The picture is `width` x `height` pixels.
void AppendReferencePlacement(const ReferencePlacement& placement, int width, int height,
                              int topRow, int shownRows, int shownColumns, std::string& out);

// Takes the placement away and keeps the picture (`keepPicture`) or frees it.
void AppendReferenceRemoval(bool keepPicture, std::string& out);

}  // namespace platform::term
