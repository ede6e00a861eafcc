/*
 * Edits the layer stack from a list box, one key to a command. LayersDialog works on the document
 * directly, so Esc closes with the changes kept, just as Enter does. After a command ShowChange
 * repaints the picture and then the box over it; keys that do nothing skip that. Layers are
 * numbered from the bottom while the list runs from the top, so DrawList, FirstShown and Rename
 * all convert with count - 1 - layer.
 */
#include <algorithm>
#include <string>

#include "cellsmith/art/layer_ops.h"
#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/input_field.h"
#include "cellsmith/dialogs/layer_dialogs.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/scan_codes.h"

namespace cellsmith {
namespace {

constexpr int kBoxX = 20;
constexpr int kBoxY = 3;
constexpr int kBoxW = 42;
constexpr int kBoxH = 18;
constexpr int kListRows = 10;
constexpr int kListRow = kBoxY + 3;
constexpr int kLeft = kBoxX + 4;
constexpr int kWidth = kBoxW - 8;
// Two columns on, past the mark and the space that DrawList puts before the name.
constexpr int kNameColumn = kLeft + 2;
constexpr int kNamePlaces = 22;
constexpr int kHelpRow = kListRow + kListRows + 1;
constexpr int kNoteRow = kHelpRow + 2;
constexpr char kInHandMark = char(16);  // a right-pointing triangle

const Key kDelKey = platform::ExtendedKey(platform::ScanCode::Del);
const Key kPgUpKey = platform::ExtendedKey(platform::ScanCode::PgUp);
const Key kPgDnKey = platform::ExtendedKey(platform::ScanCode::PgDn);

std::string Padded(std::string text, int width) {
  text = text.substr(0, size_t(width));
  text.resize(size_t(width), ' ');
  return text;
}

void PrintNote(const std::string& note) { PrintAt(kNoteRow, kLeft, Padded(note, kWidth), 10, 0); }

// The list's row of a layer, the top layer first, scrolled so that the
// layer in hand shows.
int FirstShown(const Document& document) {
  int count = LayerCount(document);
  int fromTop = count - 1 - document.stack.layerInHand;
  // Puts the layer in hand about halfway down, held to the ends of the list. With 20 layers and
  // layer 3 in hand, fromTop is 16 and 11 is clamped to 10, so the last ten show. Up to ten layers
  // always start at 0.
  return std::clamp(fromTop - kListRows / 2, 0, std::max(0, count - kListRows));
}

void DrawList(const Document& document) {
  int count = LayerCount(document);
  int inHand = document.stack.layerInHand;
  int first = FirstShown(document);
  for (int row = 0; row < kListRows; ++row) {
    int fromTop = first + row;
    // Goes negative on rows below the last layer; the test that follows keeps it from being used
    // as an index, and those rows print blank.
    int layer = count - 1 - fromTop;
    std::string line;
    if (fromTop < count) {
      // The layers array is read only when HasLayers says so; otherwise the one name shown is a
      // fixed word and nothing counts as hidden.
      std::string name = HasLayers(document) ? document.stack.layers[size_t(layer)].name
                                             : std::string("Background");
      bool hidden = HasLayers(document) && !document.stack.layers[size_t(layer)].visible;
      line = std::string(1, layer == inHand ? kInHandMark : ' ') + " " + Padded(name, kNamePlaces) +
             (hidden ? " hidden" : "");
    }
    PrintAt(kListRow + row, kLeft, Padded(line, kWidth), layer == inHand ? 10 : 2, 0);
  }
}

void DrawBox(const Document& document) {
  DrawDialogFrame(kBoxX, kBoxY, "Layers:", "Alt+Q", kBoxW, kBoxH);
  DrawList(document);
  PrintAt(kHelpRow, kLeft, "N new  Del remove  V show/hide  R name", 2, 0);
  PrintAt(kHelpRow + 1, kLeft, "Up/Down choose  PgUp/PgDn move it", 2, 0);
}

// The picture behind the box changes with the layers; the box is drawn
// again over it.
void ShowChange(Document& document, const EditSession& session) {
  RepaintViewport(document, session);
  DrawBox(document);
}

bool Confirmed(const std::string& question) {
  PrintNote(question + " (Y/N)");
  // Any key but Y, Esc included, counts as no.
  Key answer = UpperCaseKey(WaitForKey());
  PrintNote("");
  return answer == "Y";
}

void Rename(Document& document) {
  int fromTop = LayerCount(document) - 1 - document.stack.layerInHand;
  // Must agree with the scrolling in DrawList, hence the same FirstShown, or the field would open
  // over another layer's name.
  int row = kListRow + fromTop - FirstShown(document);
  std::string name = HasLayers(document)
                         ? document.stack.layers[size_t(document.stack.layerInHand)].name
                         : std::string("Background");
  // The field prints only the characters it holds, so the old name and its padding are wiped in
  // the field's colours first.
  PrintAt(row, kNameColumn, Padded("", kNamePlaces), 10, 0);
  std::string typed =
      InputField(kNameColumn, row, kFieldGlyph, kNamePlaces, "", 10, 0, 15, 0, name, kNamePlaces);
  // Esc and an emptied field both leave the name as it was.
  if (typed != kEscText && !typed.empty()) RenameLayerInHand(document, typed);
}

}  // namespace

void LayersDialog(Document& document, EditSession& session) {
  DrawBox(document);
  for (;;) {
    Key key = UpperCaseKey(WaitForKey());
    if (key == kEscKey || key == kEnterKey) break;
    LayerStack& stack = document.stack;
    if (key == "N") {
      AddLayerAbove(document);
    } else if (key == kDelKey) {
      if (LayerCount(document) < 2) {
        PrintNote("The last layer stays");
        continue;
      }
      // The question is asked only for a layer with cells; an empty one goes at once. On a no, the
      // note is already cleared and nothing else needs drawing.
      if (LayerHoldsCells(document, stack.layerInHand) && !Confirmed("Remove it and its cells?")) {
        continue;
      }
      DeleteLayerInHand(document);
    } else if (key == "V") {
      ToggleLayerShown(document, stack.layerInHand);
    } else if (key == kUpKey || key == kDownKey) {
      // Up means a higher layer number, since the top of the list is the highest layer; PgUp below
      // moves the layer itself by the same rule.
      TakeCelInHand(document, stack.layerInHand + (key == kUpKey ? 1 : -1), stack.frameInHand);
    } else if (key == kPgUpKey || key == kPgDnKey) {
      MoveLayerInHand(document, key == kPgUpKey ? 1 : -1);
    } else if (key == "R") {
      Rename(document);
    } else {
      continue;
    }
    ShowChange(document, session);
  }
  RepaintViewport(document, session);
}

}  // namespace cellsmith
