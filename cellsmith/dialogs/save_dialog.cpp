#include "cellsmith/dialogs/save_dialog.h"

#include "cellsmith/art/artwork_extent.h"
#include "cellsmith/art/layer_ops.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/dialog_keys.h"
#include "cellsmith/dialogs/dialogs.h"
#include "cellsmith/dialogs/file_dialogs.h"
#include "cellsmith/dialogs/input_field.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/name_spelling.h"
#include "cellsmith/formats/project_steps.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/viewport.h"
#include "platform/files/dos_errors.h"

namespace cellsmith {
namespace {

constexpr char kNameMark = char(254);  // a small square for each place
constexpr int kLongestName = 255;      // NAME_MAX: no base or extension is longer

// The extension of the file in hand, as that file had it, while fileName is
// still its name and the format owns it: accepting the proposal then saves
// that very file again.
std::string ProposedExtension(const Document& document, FileFormat format) {
  std::string inHand = NameOf(document.filePath);
  if (!inHand.empty() && DialogName(BaseOf(inHand)) == document.fileName &&
      ExtensionFitsFormat(ExtensionOf(inHand), format)) {
    return DialogName(ExtensionOf(inHand));
  }
  return DefaultExtension(format);
}

// Enter keeps the format of the file in hand, so that Enter at each step
// saves that file again as it was; new art is proposed as Binary.
FileFormat FormatInHand(const Document& document) {
  std::string inHand = NameOf(document.filePath);
  if (inHand.empty()) return FileFormat::Binary;
  std::string extension = ExtensionOf(inHand);
  if (ExtensionFitsFormat(extension, FileFormat::Ascii)) return FileFormat::Ascii;
  return FormatForExtension(extension);
}

void PrintFormatChoices() {
  const struct {
    const char* text;
    int colour;
  } pieces[] = {{"B", 10}, {"inary, ASCI", 2}, {"I, A", 10}, {"NSI, ", 2},
                {"T", 10}, {"heDraw, ", 2},    {"X", 10},    {"Bin, ", 2},
                {"U", 10}, {"TF-8 ANSI, ", 2}, {"P", 10},    {"roject", 2}};
  PlaceTextCursor(19, 6);
  HidePointer();
  for (const auto& piece : pieces) {
    SetTextColour(piece.colour, 0);
    PrintText(piece.text);
  }
  ShowPointer();
}

}  // namespace

bool ChooseSaveFormat(FileFormat& format, const Document& document, const EditSession& session) {
  for (bool framed = false;;) {
    if (!framed) {
      DrawDialogFrame(2, 16, "Save File [Save Format]:", "Alt+S", 78, 6);
      PrintFormatChoices();
      framed = true;
    }
    DialogAction action = DialogActionOf(DialogMode::kSaveFormat, WaitForKey());
    if (action == DialogAction::kTake) {
      // The proposal as given.
    } else if (action == DialogAction::kBinary) {
      format = FileFormat::Binary;
    } else if (action == DialogAction::kAscii) {
      format = FileFormat::Ascii;
    } else if (action == DialogAction::kAnsi) {
      format = FileFormat::Ansi;
    } else if (action == DialogAction::kTheDraw) {
      format = FileFormat::TheDraw;
    } else if (action == DialogAction::kXBin) {
      format = FileFormat::XBin;
    } else if (action == DialogAction::kUtf8Ansi) {
      format = FileFormat::Utf8Ansi;
    } else if (action == DialogAction::kProject) {
      format = FileFormat::Project;
    } else if (action == DialogAction::kLeave) {
      return false;
    } else {
      if (action == DialogAction::kHelp) {
        framed = !ShowDialogKeys(DialogMode::kSaveFormat, document, session);
      }
      continue;
    }
    return true;
  }
}

void AskNameAndSave(Document& document, EditSession& session, FileFormat format) {
  DrawDialogFrame(23, 4, "Save File [Filename]:", "Alt+S", 39, 6);
  int16_t row = 6;
  int16_t column = 28;
  WriteTextAt("File to Save : " + std::string(8, kNameMark) + "." + std::string(3, kNameMark), row,
              column, 2, 0);
  // Names here are longer than the eight and three squares: they scroll.
  std::string name =
      InputField(44, 7, kFieldGlyph, kLongestName, "", 10, 0, 15, 0, document.fileName, 8);
  // A name that fills the eight places left the field's glyph, and then a
  // blank, on the dot after them.
  int16_t dotRow = 6;
  int16_t dotColumn = 51;  // after the label's 15 letters and the eight places
  WriteTextAt(".", dotRow, dotColumn, 2, 0);
  std::string extension = InputField(53, 7, kFieldGlyph, kLongestName, "", 10, 0, 15, 0,
                                     ProposedExtension(document, format), 3);
  if (name.empty() || name == kEscText || extension == kEscText) return;
  // The name is taken as typed, wildcards included: the new content replaces
  // exactly the file of that name (and only it) through a rename. It goes
  // beside the file in hand, unless it names a folder from the root.
  std::string target = FileSystemName(JoinName(name, extension));
  if (target[0] != '/') target = FolderOf(document.filePath) + target;
  // A project keeps every cell as it is, and a layer's transparent cells
  // stay transparent: the writer cleans the flattened picture instead.
  if (format != FileFormat::Project && !HasLayers(document)) NormalizeCells(document.canvas);
  // Saving is no edit: neither the cells it cleans up nor the new name are
  // undone.
  AcceptCanvas(document);
  if (int error = SaveArtwork(document, format, target)) {
    ShowErrorBox(document, session, ArtworkErrorText(error));
    return;
  }
  session.statusMessage = "Saved " + DialogName(NameOf(target));
  // A UTF-8 copy is an export for today's terminals, which the editor reads
  // back only by mapping it to CP437: the file in hand stays the one saved
  // next time, and its changes stay unsaved.
  if (format == FileFormat::Utf8Ansi) return;
  // A flat file in hand is no project's: its steps are not kept (a project's
  // save has its steps go to it).
  if (format != FileFormat::Project) StopKeepingSteps(document);
  // The saved file is the one in hand now, its name in the case it was typed.
  document.fileName = DialogName(BaseOf(NameOf(target)));
  document.filePath = target;
  AcceptCanvas(document);
  MarkSaved(document);
}

void SaveDialog(Document& document, EditSession& session) {
  FileFormat format = FormatInHand(document);
  if (ChooseSaveFormat(format, document, session)) AskNameAndSave(document, session, format);
  RepaintViewport(document, session);
}

}  // namespace cellsmith
