#include "cellsmith/formats/save_dialog.h"

#include "cellsmith/core/canvas_ops.h"
#include "cellsmith/core/editor_state.h"
#include "cellsmith/core/pointer.h"
#include "cellsmith/core/undo_history.h"
#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/formats/artwork_extent.h"
#include "cellsmith/formats/file_dialogs.h"
#include "cellsmith/formats/input_field.h"
#include "platform/files/dos_errors.h"

namespace cellsmith {
namespace {

constexpr char kNameMark = char(254);  // a small square for each place

std::string WithoutTrailingSpaces(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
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
  std::string name =
      InputField(44, 7, kFieldGlyph, 8, "", 10, 0, 15, 0, WithoutTrailingSpaces(fileName));
  std::string extension =
      InputField(53, 7, kFieldGlyph, 3, "", 10, 0, 15, 0, DefaultExtension(format));
  if (name.empty() || name == kEscText || extension == kEscText) return;
  // The name is taken as typed, wildcards included: the new content replaces
  // exactly the file of that name (and only it) through a rename.
  std::string target = extension.empty() ? name : name + "." + extension;
  NormalizeCells();
  // Saving is no edit: neither the cells it cleans up nor the new name are
  // undone.
  AcceptCanvas();
  if (int error = SaveArtwork(format, target)) {
    ShowErrorBox(platform::FileErrorText(error));
    return;
  }
  // Names keep their letter case here, so saving again writes the same file.
  fileName = name;
  AcceptCanvas();
}

void SaveDialog(std::string& fileName) {
  FileFormat format = FileFormat::Binary;
  if (ChooseSaveFormat(format)) AskNameAndSave(fileName, format);
  RedrawViewport(editor.viewport.topLine, editor.viewport.lastRow);
}

}  // namespace cellsmith
