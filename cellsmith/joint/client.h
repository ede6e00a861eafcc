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
// cells go to the server and what others did comes onto the canvas.
void AttachToEditor();

// Closes the connection and lets the editor work alone again.
void LeaveJoint();

bool InJoint();

// The joint's side of the editor, for the key map's commands of a joined
// editor.
struct JointClient;
// The joint when document is its canvas and the connection stands, else
// nullptr.
JointClient* JointOf(const Document& document);

// Alt+Z and Alt+R: one's own last change undone or redone, if the server
// finds its cells still in place.
void UndoOwn(JointClient& joint);
void RedoOwn(JointClient& joint);
// Alt+S: the server saves its file.
void AskServerSave(JointClient& joint);
// Alt+J: who is in, until a key.
void ShowWhoIsIn(JointClient& joint, const Document& document, const EditSession& session);
// Alt+K: a line to say to the others.
void SayLine(JointClient& joint, const Document& document, const EditSession& session);
// The keys of other documents: the joint's canvas stays the one document,
// so nothing it receives waits on a document out of sight.
void HoldOneCanvas(JointClient& joint);
// Before a load or the File menu, which replace everybody's canvas: true
// once the artist agrees.
bool AgreeToReplace(JointClient& joint, const Document& document, const EditSession& session);
// After a joint command: what it queued goes out.
void SendNow(JointClient& joint);

// The name an artist is shown under: $CELLSMITH_ARTIST, else the user's.
std::string ArtistName();

}  // namespace cellsmith::joint
