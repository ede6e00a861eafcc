#include "cellsmith/formats/save_dialog.h"

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/editor_state.h"
#include "cellsmith/core/pointer.h"
#include "cellsmith/core/undo_history.h"
#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/formats/artwork_extent.h"
#include "cellsmith/formats/file_dialogs.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/input_field.h"
#include "platform/files/dos_errors.h"

namespace cellsmith {
namespace {

constexpr char kNameMark = char(254);  // a small square for each place
constexpr int kLongestName = 255;      // NAME_MAX: no base or extension is longer

// The extension of the file in hand, as that file had it, while fileName is
// still its name and the format owns it: accepting the proposal then saves
// that very file again.
std::string ProposedExtension(const std::string& fileName, FileFormat format) {
  std::string inHand = NameOf(editor.filePath);
  if (!inHand.empty() && BaseOf(inHand) == fileName &&
      ExtensionFitsFormat(ExtensionOf(inHand), format)) {
    return ExtensionOf(inHand);
  }
  return DefaultExtension(format);
}

void PrintFormatChoices() {
  const struct {
    const char* text;
    int colour;
  } pieces[] = {{"B", 10},    {"inary, ASCI", 2}, {"I, A", 10},
                {"NSI, ", 2}, {"T", 10},          {"heDraw", 2}};
  PlaceTextCursor(19, 6);
  HidePointer();
  for (const auto& piece : pieces) {
    SetTextColour(piece.colour, 0);
    PrintText(piece.text);
  }
  ShowPointer();
}

}  // namespace

bool ChooseSaveFormat(FileFormat& format) {
  DrawDialogFrame(2, 16, "Save File [Save Format]:", "Alt+S", 78, 6);
  PrintFormatChoices();
  for (;;) {
    Key key = UpperCaseKey(WaitForKey());
    if (key == "B" || key == kEnterKey) {
      format = FileFormat::Binary;
    } else if (key == "I") {
      format = FileFormat::Ascii;
    } else if (key == "A") {
      format = FileFormat::Ansi;
    } else if (key == "T") {
      format = FileFormat::TheDraw;
    } else if (key == kEscKey) {
      return false;
    } else {
      continue;
    }
    return true;
  }
}

void AskNameAndSave(std::string& fileName, FileFormat format) {
  DrawDialogFrame(23, 4, "Save File [Filename]:", "Alt+S", 39, 6);
  int16_t row = 6;
  int16_t column = 28;
  WriteTextAt("File to Save : " + std::string(8, kNameMark) + "." + std::string(3, kNameMark), row,
              column, 2, 0);
  // Names here are longer than the eight and three squares: they scroll.
  std::string name = InputField(44, 7, kFieldGlyph, kLongestName, "", 10, 0, 15, 0, fileName, 8);
  std::string extension = InputField(53, 7, kFieldGlyph, kLongestName, "", 10, 0, 15, 0,
                                     ProposedExtension(fileName, format), 3);
  if (name.empty() || name == kEscText || extension == kEscText) return;
  // The name is taken as typed, wildcards included: the new content replaces
  // exactly the file of that name (and only it) through a rename. It goes
  // beside the file in hand, unless it names a folder from the root.
  std::string target = JoinName(name, extension);
  if (target[0] != '/') target = FolderOf(editor.filePath) + target;
  NormalizeCells();
  // Saving is no edit: neither the cells it cleans up nor the new name are
  // undone.
  AcceptCanvas();
  if (int error = SaveArtwork(format, target)) {
    ShowErrorBox(platform::FileErrorText(error));
    return;
  }
  // The saved file is the one in hand now, its name in the case it was typed.
  fileName = BaseOf(NameOf(target));
  editor.filePath = target;
  AcceptCanvas();
}

void SaveDialog(std::string& fileName) {
  FileFormat format = FileFormat::Binary;
  if (ChooseSaveFormat(format)) AskNameAndSave(fileName, format);
  RedrawViewport(editor.viewport.topLine, editor.viewport.lastRow);
}

}  // namespace cellsmith
