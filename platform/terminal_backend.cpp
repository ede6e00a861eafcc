/*
 * Install always fails with a message, so Uninstall has nothing to restore.
 */
#include "platform/terminal_backend.h"

namespace platform::terminal {

bool Install(std::string& error) {
  error = "the terminal backend is not built yet";
  return false;
}

void Uninstall() {}

}  // namespace platform::terminal
