#pragma once
#include <string>
#include <string_view>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/art_file.h"

namespace cellsmith {

// PCB text: "@X" and two hex digits set the attribute (background digit
// first: @X1F is bright white on blue), "@CLS@" clears the screen,
// "@POS:n@" moves to column n (from 1); everything else is ANSI text, other
// @ codes included. The codes become the ANSI sequences that do the same.
std::string PcbToAnsi(std::string_view pcb);

// Reads the file's text (up to its SAUCE record), turns its codes into ANSI
// and plays that through the ANSI reader, which the watcher sees as it
// plays a file. 0 or an errno value.
int LoadPcb(Document& document, const std::string& fileName, const PlayWatcher* watcher = nullptr);

}  // namespace cellsmith
