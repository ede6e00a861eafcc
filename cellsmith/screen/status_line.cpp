/*
 * Draws a three-row panel at the bottom of the text screen and keeps its fields current. The frame
 * is printed through the console's cursor and colours, while the values go straight into screen
 * memory at columns that have to match where the frame put its boxes. Drawing the frame covers the
 * document, tool and layer fields with blocks, so their update functions have to run after it. The
 * digits last drawn are remembered, and UpdateStatusLine draws the frame again when they change.
 */
#include "cellsmith/screen/status_line.h"

#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/text_screen.h"
#include "platform/text/timer.h"

namespace cellsmith {
namespace {

constexpr int kFileNameWidth = 8;
const std::string kBanner = std::string("Cellsmith v1.00") + char(225) + "2";

// 0-based status-line positions onto the console's 1-based ones.
void PrintAt(int row, int column, const std::string& text) {
  PlaceTextCursor(row + 1, column + 1);
  PrintText(text);
}

void PrintLabel(const std::string& label) {
  SetTextColour(9, 7);
  PrintText(label);
}

// A black box with a white left edge and a dark grey right edge.
void PrintField(int width) {
  // Takes width + 2 cells with the two edges, so PrintField(3) fills five.
  SetTextColour(15, 0);
  PrintText(char(221) + std::string(size_t(width), ' '));
  SetTextColour(8, 0);
  PrintText(std::string(1, char(222)));
}

// Row and column come by value, so WriteTextAt's advance is lost and the caller's position stays
// where it was.
void WriteValue(const std::string& text, int16_t row, int16_t column) {
  WriteTextAt(text, row, column, 2, 0);
}

// The fields the frame on the screen has.
StatusDigits drawnDigits;
// The layer and frame field shows over the frame's blocks.
bool layerFieldsShown = false;
constexpr size_t kLayerFieldWidth = 6;

}  // namespace

int StatusLineTopRow() { return platform::ScreenRows() - 3; }

int16_t ViewLastRow(int16_t statusLine) {
  return int16_t(platform::ScreenRows() - (statusLine != 0 ? 4 : 1));
}

// The limits suit positions counted from 0: 100 columns end at 99 and fit two digits, 101 need
// three. With pixelRows, 600 lines count as 1,200 rows and Y gets four.
StatusDigits StatusDigitsFor(const Canvas& canvas, bool pixelRows) {
  int rows = pixelRows ? 2 * canvas.lines : canvas.lines;
  int16_t y = int16_t(rows > 10000 ? 5 : rows > 1000 ? 4 : 3);
  return StatusDigits{int16_t(canvas.columns > 100 ? 3 : 2), y, pixelRows};
}

void DrawStatusFrame(int16_t statusLine, StatusDigits digits) {
  if (statusLine == 0) return;
  drawnDigits = digits;
  layerFieldsShown = false;
  // The frame spans the screen's width on its last three rows; the fields
  // keep their columns from the left edge.
  int top = StatusLineTopRow();
  int right = platform::ScreenColumns() - 1;
  HidePointer();
  PlaceTextCursor(kKeep, kKeep, 0);
  SetTextColour(15, 7);
  PrintAt(top, 1, std::string(size_t(right - 1), char(223)));
  SetTextColour(7, 0);
  PrintAt(top + 1, 1, std::string(size_t(right), char(219)));
  PrintAt(top + 2, 1, std::string(size_t(right), char(219)));
  SetTextColour(8, 7);
  PrintAt(top, 0, std::string(1, char(176)));
  PrintAt(top + 1, 0, std::string(1, char(177)));
  PrintAt(top + 2, 0, std::string(1, char(178)));
  SetTextColour(15, 7);
  PrintAt(top, right, std::string(1, char(178)));
  PrintAt(top + 1, right, std::string(1, char(177)));
  PrintAt(top + 2, right, std::string(1, char(176)));
  // Console positions count from 1, so X: starts at 0-based column 2, its box at 4 and its value
  // at 5. Moving a label or box here means moving the matching column in the update functions.
  PlaceTextCursor(top + 2, 3);
  PrintLabel("X:");
  PrintField(digits.x);
  PrintLabel(" Y:");
  PrintField(digits.y);
  // Two columns are left before iCEColor even with the widest fields.
  if (digits.pixelRows) PrintLabel("px");
  PlaceTextCursor(top + 2, 22);
  PrintLabel("iCEColor:");
  PrintField(3);
  PlaceTextCursor(top + 2, 40);
  PrintLabel("Color:");
  PrintField(6);
  PlaceTextCursor(top + 3, 11);
  PrintLabel("File:");
  PrintField(8);
  PlaceTextCursor(top + 3, 34);
  PrintLabel("FKeys:");
  // Four cells a key: left edge, character, right edge, block.
  for (int k = 0; k < kCharacterSetSize; ++k) {
    PrintField(1);
    SetTextColour(7, 0);
    PrintText(std::string(1, char(219)));
  }
  PlaceTextCursor(kKeep, kKeep, 1);
  int16_t row = int16_t(top + 1);
  int16_t column = 60;
  WriteTextAt(kBanner, row, column, 9, 7);
  ShowPointer();
}

void UpdateStatusLine(int16_t iceColor, int16_t statusLine, int16_t column, int16_t line,
                      int16_t foreground, int16_t background, const std::string& fileName,
                      const uint8_t (&characterSet)[kCharacterSetSize], StatusDigits digits) {
  if (statusLine == 0) return;
  if (!(digits == drawnDigits)) DrawStatusFrame(statusLine, digits);
  platform::WaitVerticalRetrace();
  int16_t values = int16_t(StatusLineTopRow() + 1);
  WriteValue(RightJustify(digits.x, column), values, 5);
  // The X box's right edge, the three characters of the Y label and the Y box's left edge follow
  // the X digits, so with two digits Y's value starts at 5 + 2 + 5 = 12.
  WriteValue(RightJustify(digits.y, line), values, int16_t(10 + digits.x));
  WriteValue(OnOffText(iceColor), values, 31);
  int16_t row = values;
  int16_t sampleColumn = 47;
  WriteTextAt("Text", row, sampleColumn, foreground, background);
  // The field holds eight characters; a longer name would run into the frame.
  std::string name = fileName.substr(0, kFileNameWidth);
  // Padding wipes the end of a longer name shown before.
  name.resize(kFileNameWidth, ' ');
  WriteValue(name, int16_t(values + 1), 16);
  for (int k = 0; k < kCharacterSetSize; ++k) {
    WriteValue(std::string(1, char(characterSet[k])), int16_t(values + 1), int16_t(40 + 4 * k));
  }
}

void UpdateDocumentField(int16_t statusLine, int number, int count) {
  if (statusLine == 0) return;
  int16_t row = int16_t(StatusLineTopRow() + 1);
  int16_t column = 54;
  HidePointer();
  if (count > 1) {
    WriteTextAt(std::string(1, char(221)), row, column, 15, 0);
    WriteValue(std::to_string(number) + "/" + std::to_string(count), row, column);
    // WriteValue left column at 55, and a value such as 2/3 fills 55 to 57.
    column = 58;
    WriteTextAt(std::string(1, char(222)), row, column, 8, 0);
  } else {
    WriteTextAt(std::string(5, char(219)), row, column, 7, 0);
  }
  ShowPointer();
}

void UpdateToolField(int16_t statusLine, const std::string& text) {
  if (statusLine == 0) return;
  int16_t row = int16_t(StatusLineTopRow() + 2);
  int16_t column = 1;
  HidePointer();
  if (text.empty()) {
    WriteTextAt(std::string(kToolFieldWidth + 2, char(219)), row, column, 7, 0);
  } else {
    std::string value = text.substr(0, kToolFieldWidth);
    value.resize(kToolFieldWidth, ' ');
    // Each write moves column on: the left edge at 1, the text at 2 to 8, the right edge at 9,
    // just before the file label at 10.
    WriteTextAt(std::string(1, char(221)), row, column, 15, 0);
    WriteTextAt(value, row, column, 2, 0);
    WriteTextAt(std::string(1, char(222)), row, column, 8, 0);
  }
  ShowPointer();
}

// "L2 F3": the layer and the frame in hand where there is more than one.
std::string LayerFieldText(int layer, int layers, int frame, int frames) {
  std::string l = layers > 1 ? "L" + std::to_string(layer) : "";
  std::string f = frames > 1 ? "F" + std::to_string(frame) : "";
  // With one part empty the sum is just the other one: layer 2 of 3 with a single frame gives L2.
  std::string text = l.empty() || f.empty() ? l + f : l + " " + f;
  // Ten layers and ten frames still fit without the space.
  if (text.size() > kLayerFieldWidth) text = l + f;
  return text.substr(0, kLayerFieldWidth);
}

void UpdateLayerFields(int16_t statusLine, int layer, int layers, int frame, int frames) {
  if (statusLine == 0) return;
  // Flat art leaves the frame alone, as it always did.
  bool show = layers > 1 || frames > 1;
  // When art turns flat, one more call gets past this to put the blocks back; later ones have
  // nothing to do.
  if (!show && !layerFieldsShown) return;
  layerFieldsShown = show;
  // In the frame's blocks between the file field and the F-keys' field.
  int16_t row = int16_t(StatusLineTopRow() + 2);
  int16_t column = 25;
  HidePointer();
  if (show) {
    std::string text = LayerFieldText(layer, layers, frame, frames);
    text.resize(kLayerFieldWidth, ' ');
    WriteTextAt(std::string(1, char(221)), row, column, 15, 0);
    WriteTextAt(text, row, column, 2, 0);
    WriteTextAt(std::string(1, char(222)), row, column, 8, 0);
  } else {
    WriteTextAt(std::string(kLayerFieldWidth + 2, char(219)), row, column, 7, 0);
  }
  ShowPointer();
}

void ShowStatusMessage(const std::string& text) {
  int columns = platform::ScreenColumns();
  // Cut and padded to the full width, so nothing of the row beneath stays visible.
  std::string row = (" " + text).substr(0, size_t(columns));
  row.resize(size_t(columns), ' ');
  int16_t last = int16_t(platform::ScreenRows() - 1);
  int16_t column = 0;
  HidePointer();
  WriteTextAt(row, last, column, 15, 1);
  ShowPointer();
}

// Pads on the left only: width 3 turns 7 into two spaces and 7, while a number wider than the
// field comes back whole.
std::string RightJustify(int16_t width, int16_t value) {
  std::string digits = std::to_string(value);
  if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), ' ');
  return digits;
}

// Both texts are three characters long, so either one covers the other in its field.
std::string OnOffText(int16_t flag) { return flag != 0 ? " ON" : "OFF"; }

}  // namespace cellsmith
