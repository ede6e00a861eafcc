#pragma once
#include <string>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"

namespace cellsmith::joint {

// Connects to the joint's socket, greets the server as name and takes the
// shared document whole, which the editor's first pass takes in hand. False with problem set when
// there is no joint there or it refuses this editor (an old one is told to update).
bool JoinJoint(const std::string& socketPath, const std::string& name, std::string& problem);

// Hands the editor's main loop what joins it to the joint: every command's
// cells go to the server, what others did comes onto the canvas, and the
// joint's own keys (Alt+Z, Alt+R, Alt+S, Alt+L, Alt+J, Alt+K) work on it.
void AttachToEditor();

// Closes the connection and lets the editor work alone again.
void LeaveJoint();

bool InJoint();

// The name an artist is shown under: $CELLSMITH_ARTIST, else the user's.
std::string ArtistName();

}  // namespace cellsmith::joint
