/*
 * Turns the key map's rows into the texts that tell of them: the key help in the editor and its
 * dialogs, --help, --keys, the man page's key section and the README's tables. But for --keys, the
 * lists go through Entries, which walks the modes in a listing order, drops rows that another row
 * hides in the lookup order, and puts commands of one description on one line. The listing order
 * is for reading; the lookup order has to be the editor's own, or the texts would name commands a
 * key does not reach. CommandListText goes through the default rows itself, since it also names
 * commands without a key.
 */
#include "cellsmith/app/key_help.h"

#include <algorithm>
#include <cstdio>

#include "cellsmith/edit/block.h"

namespace cellsmith {
namespace {

using M = KeyMode;

// F1-F10 have no row: they become their characters before typing.
constexpr char kFunctionKeys[] = "F1-F10";
constexpr char kFunctionKeysText[] = "type the characters the status line shows";

// The dialogs that read their keys from the map: where --keys says a key
// counts, the man page's heading, the title of their key help and their
// README table.
struct DialogText {
  KeyMode mode;
  const char* where;
  const char* heading;
  const char* title;
  const char* readme;
};

// A dialog mode without a row here gets no note in --keys, the plain title "Keys:" and no section
// in the man page or the README.
constexpr DialogText kDialogTexts[] = {
    {M::kExitPrompt, " (Exit prompt)", "In the Exit prompt (Alt+X)",
     "Keys in the Exit prompt:", "exit-prompt"},
    {M::kClosePrompt, " (closing)", "Closing unsaved art (Alt+W)",
     "Keys closing unsaved art:", "close-prompt"},
    {M::kColourPicker, " (colours)", "In the colour picker (Alt+C)",
     "Keys choosing a colour:", "colour-picker"},
    {M::kOptions, " (Options)", "In the Options dialog (Alt+O)",
     "Keys in the Options:", "options-dialog"},
    {M::kFileMenu, " (File menu)", "In the File menu (Alt+F)",
     "Keys in the File menu:", "file-menu"},
    {M::kSaveFormat, " (save format)", "Choosing the save format (Alt+S)",
     "Keys choosing the format:", "save-format"},
    {M::kFileBrowser, " (file list)", "In the file list (Alt+L, Alt+M)",
     "Keys in the file list:", "file-list"},
    {M::kKeyHelp, " (key help)", "In the key help (Alt+H)", "Keys in the key help:", "key-help"},
};

const DialogText* DialogTextOf(KeyMode mode) {
  // Null for a mode that is no dialog's, which WhereText and CommandListText count on.
  for (const DialogText& text : kDialogTexts) {
    if (text.mode == mode) return &text;
  }
  return nullptr;
}

// One command with the keys that reach it.
struct Entry {
  // The name and mode are those of the first row on the line; keys grows as others join it.
  std::string keys;
  std::string name;
  std::string description;
  KeyMode mode;
};

bool Contains(const std::vector<KeyMode>& modes, KeyMode mode) {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// The row a key reaches first in the modes, as the pass looks it up.
const KeyRow* Reached(const KeyMap& keys, const std::vector<KeyMode>& lookup, const Key& key) {
  std::vector<const KeyRow*> rows = RowsOfKey(keys, lookup, key);
  return rows.empty() ? nullptr : rows.front();
}

// Nine keys in a row read better as a range.
std::string Shortened(std::string keys) {
  // Found only when the nine stand together and in order; with one of them bound elsewhere the
  // list stays spelled out.
  const std::string nine = "Alt+1, Alt+2, Alt+3, Alt+4, Alt+5, Alt+6, Alt+7, Alt+8, Alt+9";
  size_t at = keys.find(nine);
  if (at != std::string::npos) keys.replace(at, nine.size(), "Alt+1...Alt+9");
  const std::string digits = "1, 2, 3, 4, 5, 6, 7, 8, 9";
  at = keys.find(digits);
  if (at != std::string::npos) keys.replace(at, digits.size(), "1...9");
  return keys;
}

// The rows of the modes in listing order, a command's keys on one line;
// only rows a key reaches from lookup count.
std::vector<Entry> Entries(const KeyMap& keys, const std::vector<KeyMode>& listing,
                           const std::vector<KeyMode>& lookup) {
  std::vector<Entry> entries;
  for (KeyMode mode : listing) {
    for (const KeyRow& row : keys.rows) {
      if (row.mode != mode || row.key.empty()) continue;
      // Rows are told apart by address, so the lookup must run over this same map. In a joint
      // Alt+Z reaches the joint's undo first, so the canvas's undo row is passed over for that
      // key. A default row hidden by a key file's binding drops out the same way.
      if (Reached(keys, lookup, row.key) != &row) continue;
      std::string name = KeyName(row.key);
      // Joined by description, not by name: brush-size-1 to brush-size-9 share one text and so
      // become a single line. Texts that differ by a word stay on two lines.
      auto same = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return e.description == row.description; });
      if (same != entries.end()) {
        same->keys += ", " + name;
      } else {
        entries.push_back({name, row.name, row.description, row.mode});
      }
    }
  }
  // Shortening waits until the names are gathered, since the range shows only in the finished
  // list.
  for (Entry& e : entries) e.keys = Shortened(e.keys);
  return entries;
}

// Listing order: the mode's own keys first, the cursor's last.
std::vector<KeyMode> ListingOf(const std::vector<KeyMode>& inHand) {
  // A mode missing here is left out of the key help even if its keys work, so a new mode that
  // ModesInHand can return needs a place.
  static const KeyMode kOrder[] = {M::kReference, M::kBlock,   M::kJoint,     M::kPen,
                                   M::kDrawing,   M::kArtText, M::kPixels,    M::kCanvas,
                                   M::kDocuments, M::kMove,    M::kDrawDialog};
  std::vector<KeyMode> listing;
  for (KeyMode mode : kOrder) {
    if (Contains(inHand, mode)) listing.push_back(mode);
  }
  return listing;
}

// The canvas of an editor alone, with the default keys.
const std::vector<KeyMode>& CanvasModes() {
  // In lookup order, as ModesInHand gives it: the documents come before the canvas, so Alt+L is
  // listed with the documents' text and not the canvas's.
  static const std::vector<KeyMode> modes = {M::kDocuments, M::kMove, M::kCanvas};
  return modes;
}

std::string Padded(std::string text, size_t width) {
  // A text at or over the width still gets its blank, so the next column never runs into it.
  if (text.size() < width) text.resize(width, ' ');
  return text + " ";
}

// Where a key counts, for --keys.
const char* WhereText(KeyMode mode) {
  switch (mode) {
    case M::kJoint: return " (joined)";
    case M::kPixels: return " (half blocks)";
    case M::kDrawing: return " (a tool in hand)";
    case M::kPen: return " (the pen down)";
    case M::kBlock: return " (marking)";
    case M::kDrawDialog: return " (Draw dialog)";
    case M::kArtText: return " (Art text)";
    case M::kReference: return " (picture)";
    // kMove, kCanvas and kDocuments end here with an empty note.
    default: return DialogTextOf(mode) != nullptr ? DialogTextOf(mode)->where : "";
  }
}

// A man page line must not start with a control character of its own.
std::string ManText(const std::string& text) {
  std::string out;
  for (char c : text) {
    // roff reads a backslash as the start of an escape and may print a bare hyphen as a
    // typographic one, so "half-block" goes out as "half\-block".
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

struct ManGroup {
  // Written out as it stands, so a heading does its own escaping, as the joint's does.
  const char* heading;
  std::vector<KeyMode> modes;
};

// A README table. The canvas's and the documents' commands fall in several
// of the guide's sections, so names picks which of them a table lists; the
// other modes' rows each belong to one table whole.
struct ReadmeGroup {
  const char* name;
  std::vector<KeyMode> modes;
  std::vector<std::string> names;
  bool functionKeys;
};

bool Listed(const ReadmeGroup& group, const Entry& e) {
  // The mode and name are those of the line's first row, so "document-1" in names stands for the
  // nine keys joined there.
  if (e.mode != M::kCanvas && e.mode != M::kDocuments) return true;
  return std::find(group.names.begin(), group.names.end(), e.name) != group.names.end();
}

// A bar inside a cell would end it.
std::string MarkdownText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

std::string MarkdownRow(const std::string& keys, const std::string& description) {
  return "| " + MarkdownText(keys) + " | " + MarkdownText(description) + " |\n";
}

}  // namespace

std::vector<KeyHelpLine> KeyHelpLines(const KeyContext& context) {
  std::vector<KeyMode> lookup = ModesInHand(context);
  std::vector<KeyHelpLine> lines;
  // context.keys holds the key file's bindings too, so the help shows the keys as they are bound
  // now.
  for (const Entry& e : Entries(context.keys, ListingOf(lookup), lookup)) {
    lines.push_back({e.keys, e.description});
  }
  // In these two modes the letters are commands, so the function keys' characters are not offered.
  if (!BlockMarking(context.session) && !context.session.reference.adjusting) {
    lines.push_back({kFunctionKeys, kFunctionKeysText});
  }
  return lines;
}

std::string KeyHelpTitle(const KeyContext& context) {
  // The picture comes before the block, as in ModesInHand; below that the first match names the
  // list, so half blocks drawn in a joint still read as the joint's.
  if (context.session.reference.adjusting) return "Keys of the picture behind the canvas:";
  if (BlockMarking(context.session)) return "Keys while marking a block:";
  if (context.joint != nullptr) return "Keys in the joint:";
  if (context.session.draw.halfBlocks != 0) return "Keys drawing half blocks:";
  if (context.session.draw.tool == DrawTool::kArtText) return "Keys writing Art text:";
  if (context.session.draw.tool != DrawTool::kType) return "Keys drawing:";
  return "Keys:";
}

std::vector<KeyHelpLine> DialogKeyHelpLines(const KeyMap& keys, KeyMode mode) {
  std::vector<KeyHelpLine> lines;
  // A dialog's help reads one mode alone, so nothing outside it can hide a row.
  for (const Entry& e : Entries(keys, {mode}, {mode})) lines.push_back({e.keys, e.description});
  return lines;
}

std::string DialogKeyHelpTitle(KeyMode mode) {
  const DialogText* text = DialogTextOf(mode);
  return text != nullptr ? text->title : "Keys:";
}

std::string UsageKeyText() {
  std::string text;
  const std::vector<KeyMode>& modes = CanvasModes();
  for (const Entry& e : Entries(DefaultKeyMap(), ListingOf(modes), modes)) {
    // Two blanks, 21 columns and Padded's blank: descriptions start after 24 characters, or later
    // where the keys are longer.
    text += "  " + Padded(e.keys, 21) + e.description + "\n";
  }
  text += "  " + Padded(kFunctionKeys, 21) + kFunctionKeysText + "\n";
  return text;
}

std::string CommandListText() {
  static const KeyMode kOrder[] = {
      M::kMove,      M::kCanvas,     M::kDocuments,   M::kDrawing,      M::kPixels,
      M::kPen,       M::kDrawDialog, M::kArtText,     M::kBlock,        M::kJoint,
      M::kReference, M::kExitPrompt, M::kClosePrompt, M::kColourPicker, M::kOptions,
      M::kFileMenu,  M::kSaveFormat, M::kFileBrowser, M::kKeyHelp};
  // A command with its keys; a key it has in several modes is named once.
  struct Command {
    const KeyRow* first;
    std::vector<Key> keys;
    std::string shown;
  };
  std::vector<Command> commands;
  for (KeyMode mode : kOrder) {
    for (const KeyRow& row : DefaultKeyRows()) {
      if (row.mode != mode) continue;
      auto same = std::find_if(commands.begin(), commands.end(), [&](const Command& command) {
        // Made a string so that the characters are compared and not the pointers.
        return std::string(command.first->name) == row.name;
      });
      // Entered before the key is looked at, so a command is listed even without one, with "-" if
      // no key turns up.
      if (same == commands.end()) same = commands.insert(commands.end(), Command{&row, {}, ""});
      // kMove comes before kPixels, so "up" has its Up key already, without a note, and the
      // half-block row adds nothing.
      if (row.key.empty() ||
          std::find(same->keys.begin(), same->keys.end(), row.key) != same->keys.end()) {
        continue;
      }
      same->keys.push_back(row.key);
      if (!same->shown.empty()) same->shown += ", ";
      same->shown += KeyName(row.key) + WhereText(mode);
    }
  }
  for (Command& command : commands) {
    // A dialog's command counts in that dialog alone: one note for its keys.
    const DialogText* dialog = DialogTextOf(command.first->mode);
    if (dialog == nullptr) continue;
    // Built anew from the keys, so that the note stands once after the last key and not after
    // each.
    command.shown.clear();
    for (const Key& key : command.keys) {
      command.shown += (command.shown.empty() ? "" : ", ") + KeyName(key);
    }
    command.shown += dialog->where;
  }
  std::string text;
  for (const Command& command : commands) {
    text += Padded(command.first->name, 18) +
            Padded(command.shown.empty() ? "-" : command.shown, 26) + command.first->description +
            "\n";
  }
  return text;
}

std::string ManPageKeySection() {
  std::vector<ManGroup> groups = {
      {"On the canvas", {M::kCanvas, M::kDocuments, M::kMove}},
      {"With a drawing tool", {M::kDrawing, M::kPixels}},
      {"With the pen down (D in the Draw dialog)", {M::kPen}},
      {"In the Draw dialog (Alt+D)", {M::kDrawDialog}},
      {"With Art text (Alt+D, A)", {M::kArtText}},
      {"While a block is marked (Alt+B)", {M::kBlock}},
      {"In a joint (\\-\\-join)", {M::kJoint}},
      {"With the picture's keys in hand (Alt+G)", {M::kReference}},
  };
  for (const DialogText& dialog : kDialogTexts) groups.push_back({dialog.heading, {dialog.mode}});
  std::string text =
      "Every key below is a command that a key file can bind to other keys (see\n"
      ".BR FILES );\n"
      ".B cellsmith \\-\\-keys\n"
      "lists the commands and Alt+H in the editor the keys at hand.\n"
      "A key without a command types its character.\n";
  for (const ManGroup& group : groups) {
    text += std::string(".SS ") + group.heading + "\n";
    // The modes' own order is the one they are looked up in.
    std::vector<KeyMode> lookup = group.modes;
    // Relies on KeyMode's values standing in the order ModesInHand returns them. The groups are
    // written in reading order, the canvas before the documents; looked up that way, Alt+L would
    // show the canvas's load.
    std::sort(lookup.begin(), lookup.end());
    for (const Entry& e : Entries(DefaultKeyMap(), group.modes, lookup)) {
      text += ".TP\n.B " + ManText(e.keys) + "\n" + ManText(e.description) + "\n";
    }
    // Only the canvas's group starts with kCanvas, so F1-F10 appear once.
    if (group.modes.front() == M::kCanvas) {
      text += ".TP\n.B " + ManText(kFunctionKeys) + "\n" + ManText(kFunctionKeysText) + "\n";
    }
  }
  return text;
}

std::vector<ReadmeKeyTable> ReadmeKeyTables() {
  // A canvas or documents command shows up in no table until its name is put in one of these
  // lists. The name has to be that of a line's first row, so one joined to an earlier command is
  // not found by its own.
  std::vector<ReadmeGroup> groups = {
      {"moving", {M::kMove}, {}, false},
      {"editing",
       {M::kCanvas},
       {"help", "colours", "options", "undo", "redo", "new-line", "backspace", "delete",
        "insert-mode", "shift-left", "shift-right", "insert-line", "delete-line", "pick-colour",
        "foreground-next", "foreground-previous", "background-next", "background-previous"},
       true},
      {"draw-dialog", {M::kCanvas, M::kDrawDialog}, {"draw"}, false},
      {"drawing-tool", {M::kDrawing, M::kPixels}, {}, false},
      {"art-text", {M::kArtText}, {}, false},
      {"pen", {M::kPen}, {}, false},
      {"blocks", {M::kCanvas}, {"mark-block", "paste", "paste-over", "insert-file"}, false},
      {"marking", {M::kBlock}, {}, false},
      {"documents", {M::kDocuments}, {"new", "close", "exit", "document-1"}, false},
      {"files",
       {M::kDocuments, M::kCanvas},
       {"load", "file-menu", "save", "sauce", "canvas-size"},
       false},
      {"layers", {M::kCanvas}, {"layers", "frames"}, false},
      {"joint", {M::kJoint}, {}, false},
      {"reference", {M::kCanvas}, {"reference"}, false},
      {"picture", {M::kReference}, {}, false},
  };
  for (const DialogText& dialog : kDialogTexts) {
    groups.push_back({dialog.readme, {dialog.mode}, {}, false});
  }
  std::vector<ReadmeKeyTable> tables;
  for (const ReadmeGroup& group : groups) {
    std::vector<KeyMode> lookup = group.modes;
    std::sort(lookup.begin(), lookup.end());
    std::string text = "| key | what it does |\n|---|---|\n";
    for (const Entry& e : Entries(DefaultKeyMap(), group.modes, lookup)) {
      if (Listed(group, e)) text += MarkdownRow(e.keys, e.description);
    }
    if (group.functionKeys) text += MarkdownRow(kFunctionKeys, kFunctionKeysText);
    tables.push_back({group.name, text});
  }
  return tables;
}

}  // namespace cellsmith
