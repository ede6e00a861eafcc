#pragma once

namespace platform::window {

// Whether a program in a terminal sits on the desktop itself: a display is
// named (DISPLAY or WAYLAND_DISPLAY) and the session did not come in over
// SSH (SSH_CONNECTION, SSH_CLIENT, SSH_TTY). Over SSH a named display is
// the far machine's, or a forwarded one the user's own clipboard is not
// on. `environment` is an environ-style list, null-terminated; a variable
// set to nothing counts as unset.
bool OnLocalDesktop(const char* const* environment);

// Where the program runs on the local desktop, a block copied in the
// terminal also goes straight to the desktop's clipboard through SDL, for
// terminals that drop OSC 52 without a word. Nothing is loaded here: SDL
// and its video start, on a thread of their own that answers the window
// system's requests for the text, with the first copy. Without SDL2 or a
// reachable display the copy stays OSC 52 alone, silently.
void UseDesktopClipboard();

}  // namespace platform::window
