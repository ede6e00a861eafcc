#pragma once
#include <string>
#include <vector>

namespace platform {

// How far a copy is known to have gone: nowhere outside the program, to a
// terminal that was asked to keep it (OSC 52, which no terminal answers and
// some drop), or onto the desktop's clipboard itself.
enum class ClipboardReach { kNowhere, kTerminal, kDesktop };

// The desktop's clipboard as the backend reaches it (a terminal's OSC 52, a
// window's own): lines of CP437 text, which backends carry as UTF-8, each
// line ending in a newline.
ClipboardReach CopyToClipboard(const std::vector<std::string>& cp437Lines);

// Text pasted into the program (a terminal's bracketed paste, the clipboard
// in a window), turned into CP437 by the backend. A paste is never keys: a
// program takes it whole or not at all.
bool TakePaste(std::string& cp437);
void ClearPastes();

// A program that takes pastes asks for them; others get the pasted text as
// typed keys, as terminals send it without being asked.
void EnablePastes(bool on);
bool PastesEnabled();

// Backend side.
void PushPaste(const std::string& cp437);

// A second way to the desktop's clipboard, for a backend whose own may be
// dropped on the way (terminals that ignore OSC 52): the terminal backend
// hands it each copy as UTF-8 text too. Set by the display's set-up where
// it reaches the desktop; none (nullptr) unless set. False when the copy
// is known not to have reached it (no SDL2, no display).
using DirectClipboard = bool (*)(const std::string& utf8);
void SetDirectClipboard(DirectClipboard direct);
DirectClipboard CurrentDirectClipboard();

// The most of one paste that is kept; the rest is dropped.
constexpr size_t kMostPasteBytes = size_t(1) << 20;

}  // namespace platform
