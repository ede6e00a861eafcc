#include "cellsmith/app/key_commands.h"
#include "cellsmith/joint/client.h"

// A joined editor's own keys: none of them changes the canvas here, so the
// pass records no step for them and sends nothing but what they queued.
namespace cellsmith::commands {
namespace {

Shown Sent(KeyContext& c) {
  joint::SendNow(*c.joint);
  return Shown::kItself;
}

}  // namespace

Shown JointUndo(KeyContext& c) {
  joint::UndoOwn(*c.joint);
  return Sent(c);
}

Shown JointRedo(KeyContext& c) {
  joint::RedoOwn(*c.joint);
  return Sent(c);
}

Shown JointSave(KeyContext& c) {
  joint::AskServerSave(*c.joint);
  return Sent(c);
}

Shown JointWho(KeyContext& c) {
  joint::ShowWhoIsIn(*c.joint, c.document, c.session);
  return Sent(c);
}

Shown JointSay(KeyContext& c) {
  joint::SayLine(*c.joint, c.document, c.session);
  return Sent(c);
}

Shown JointOneCanvas(KeyContext& c) {
  joint::HoldOneCanvas(*c.joint);
  return Sent(c);
}

// The load dialog or the File menu (whose New and Load replace the canvas
// too) runs as always once the artist agrees; its change goes out as every
// command's does.
Shown JointAgreeToReplace(KeyContext& c) {
  if (joint::AgreeToReplace(*c.joint, c.document, c.session)) return Shown::kPassOn;
  return Sent(c);
}

}  // namespace cellsmith::commands
