#include "cellsmith/app/key_table.h"

#include "cellsmith/edit/art_text.h"
#include "cellsmith/edit/block.h"
#include "cellsmith/edit/character_set.h"
#include "cellsmith/edit/draw_pen.h"
#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/typing.h"
#include "cellsmith/edit/undo_steps.h"
#include "cellsmith/edit/view_moves.h"
#include "cellsmith/screen/paint_pass.h"

namespace cellsmith {
namespace {

// What the pass does around a command besides running it.
enum class Around {
  kUndoStep,   // a command on the document in hand: one step of its history
  kDocuments,  // the open documents: each shows itself
  kJoint,      // the joint's own: nothing changed here to share
};

Around AroundOf(KeyMode mode) {
  if (mode == KeyMode::kJoint) return Around::kJoint;
  if (mode == KeyMode::kDocuments) return Around::kDocuments;
  return Around::kUndoStep;
}

struct Done {
  Shown shown = Shown::kItself;
  Around around = Around::kUndoStep;
  EditPlace before{};
  bool placeTaken = false;
};

// The first of the key's rows that takes it; false when none does.
bool RunFirstRow(KeyContext& c, const std::vector<KeyMode>& modes, const Key& key, Done& done) {
  for (const KeyRow* row : RowsOfKey(c.keys, modes, key)) {
    KeyMode mode = row->mode;
    if (AroundOf(mode) == Around::kUndoStep && !done.placeTaken) {
      done.before = CurrentPlace(c.session);
      done.placeTaken = true;
    }
    Shown shown = row->command(c);
    if (shown == Shown::kPassOn) continue;
    done.shown = shown == Shown::kCloses ? Shown::kViewport : shown;
    done.around = AroundOf(mode);
    return true;
  }
  return false;
}

// Canvas edits change the cells only; what they leave to draw is marked for
// the paint step at the end of the pass.
void FinishStep(KeyContext& c, Shown shown, const EditPlace& before) {
  Document& document = c.document;
  EditSession& session = c.session;
  if (FollowCursorAcross(document, session)) shown = Shown::kViewport;
  if (shown == Shown::kViewport) MarkViewMoved(session.damage);
  if (shown == Shown::kLine) MarkLines(session.damage, session.cursor.line, session.cursor.line);
  // The pen's stroke goes on: it becomes a step when it ends.
  if (!session.draw.penStroke) RecordChange(document, session, before);
}

// Whether the key goes to the pen's own rows.
bool PenKey(const KeyContext& c, const std::vector<KeyMode>& modes, const Key& key) {
  std::vector<const KeyRow*> rows = RowsOfKey(c.keys, modes, key);
  return !rows.empty() && rows.front()->mode == KeyMode::kPen;
}

}  // namespace

bool CarryOutKey(KeyContext& c, const Key& pressed) {
  if (c.workspace != nullptr && !BlockMarking(c.session)) {
    c.workspace->places.resize(c.workspace->documents.size());
  }
  std::vector<KeyMode> modes = ModesInHand(c);
  // Any other key ends the pen's stroke first, so that the stroke is one
  // undo step and what the key does another.
  if (!PenKey(c, modes, pressed)) EndPenStroke(c.document, c.session);
  Done done;
  bool taken = RunFirstRow(c, modes, pressed, done);
  Key key = pressed;
  if (!taken) {
    key = FunctionKeyText(pressed, c.session.characterSet);
    NoteFunctionKey(c.session, pressed, key);
    if (key != pressed) taken = RunFirstRow(c, modes, key, done);
  }
  if (!taken) {
    if (!done.placeTaken) done.before = CurrentPlace(c.session);
    done.around = Around::kUndoStep;
    done.shown = Shown::kViewport;
    // While marking a key without a row does nothing.
    if (!BlockMarking(c.session)) {
      if (ArtTextInHand(c.session)) {
        TypeArtLetter(c.document, c.session, key);
        done.shown = Shown::kItself;
      } else {
        TypeKey(c.document, c.session, key);
        done.shown = Shown::kLine;
      }
    }
  }
  if (done.around == Around::kUndoStep) FinishStep(c, done.shown, done.before);
  return done.around != Around::kJoint;
}

void CarryOutKey(Document& document, EditSession& session, const Key& key) {
  KeyContext context{document, session, nullptr, nullptr, DefaultKeyMap()};
  CarryOutKey(context, key);
  PaintPass(document, session, nullptr);
}

}  // namespace cellsmith
