/*
 * Queues pasted text between the backend that pushes it and the program that takes it, oldest
 * first, and hands copies straight to the current backend.
 */
#include "platform/text/clipboard.h"

#include <deque>

#include "platform/text/backend.h"

namespace platform {
namespace {

std::deque<std::string> pastes;
bool pastesEnabled = false;
DirectClipboard gDirectClipboard = nullptr;

}  // namespace

ClipboardReach CopyToClipboard(const std::vector<std::string>& cp437Lines) {
  return CurrentBackend().SetClipboard(cp437Lines);
}

bool TakePaste(std::string& cp437) {
  if (pastes.empty()) return false;
  cp437 = std::move(pastes.front());
  pastes.pop_front();
  return true;
}

void ClearPastes() { pastes.clear(); }

// Leaves the queue alone: pastes already waiting can still be taken after switching off.
void EnablePastes(bool on) {
  pastesEnabled = on;
  CurrentBackend().SetPasteMode(on);
}

bool PastesEnabled() { return pastesEnabled; }

// An empty paste is queued too, so TakePaste can return true with an empty string.
void PushPaste(const std::string& cp437) { pastes.push_back(cp437.substr(0, kMostPasteBytes)); }

void SetDirectClipboard(DirectClipboard direct) { gDirectClipboard = direct; }
DirectClipboard CurrentDirectClipboard() { return gDirectClipboard; }

}  // namespace platform
