#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/edit/edit_session.h"
#include "cellsmith/joint/wire.h"

namespace cellsmith::joint {

// How many lines of chat, said and heard, Alt+K keeps to scroll back through.
constexpr size_t kKeptChatLines = 50;

// Another artist's cursor, shown as its cell in their colour with the first
// letter of their name.
struct Marker {
  uint8_t id = 0;
  int16_t column = 0;
  int16_t line = 0;
};

// A screen cell a marker was drawn on, to be given back its art.
struct MarkedSpot {
  int16_t row = 0;
  int16_t column = 0;
};

// What an editor in a joint shows of the others: it lives on the screen
// only, never on the canvas.
struct JointView {
  uint8_t self = 0;
  std::vector<ArtistEntry> roster;
  std::vector<Marker> markers;
  std::vector<MarkedSpot> drawn;
  std::string notice;  // a line over the status area for a few seconds
  int64_t noticeUntil = 0;
  bool noticeShown = false;
  std::vector<std::string> chat;  // oldest first, at most kKeptChatLines
};

void MoveMarker(JointView& view, uint8_t id, int16_t column, int16_t line);
// Takes who is in the joint now; those who came or went are told.
void TakeRoster(JointView& view, const std::vector<ArtistEntry>& roster, uint8_t self);
void ShowNotice(JointView& view, const std::string& text);
// A line said in the joint (one's own too, as the server sends it back):
// kept for Alt+K and shown as a notice.
void ShowChatLine(JointView& view, uint8_t artist, const std::string& text);
// What a marker cell shows: the name's first visible character in upper
// case, 0 when it has none (the art's character then stays).
char MarkerLetter(const std::string& name);

// The screen cells of the markers drawn before get their art back from the
// canvas, then every other artist's cursor in view is drawn in its colour.
void DrawMarkers(JointView& view, const Document& document, const EditSession& session);
// Shows the notice while it lasts and gives the rows back afterwards.
void KeepNotice(JointView& view, const Document& document, const EditSession& session);

// Alt+J: who is in the joint, in their colours, until a key.
void ShowRoster(const JointView& view, const Document& document, const EditSession& session);

// The questions of the joint, each answered Y or N.
bool AskRescueSave(const Document& document, const EditSession& session, const std::string& why);
// Before the load dialog or the File menu.
bool AskLoadIntoJoint(const Document& document, const EditSession& session);
// Alt+K: the chat kept so far in a box that PgUp and PgDn scroll, over the
// field of one line to say; "" when left with Esc.
std::string AskChatLine(const JointView& view, const Document& document,
                        const EditSession& session);

}  // namespace cellsmith::joint
