/*
 * Shows the joint on the editor's screen: who is in, the others' cursors, a timed notice and the
 * chat, all remembered in JointView. MoveMarker, TakeRoster, ShowNotice and ShowChatLine only
 * update that view; DrawMarkers and KeepNotice put it on screen and need calling repeatedly, since
 * a notice is taken away only by a later KeepNotice. Markers are written into screen memory and
 * not into the document, so DrawMarkers can restore the art under them from the canvas. The
 * dialogs wait for the keyboard and repaint the viewport before they return.
 */
#include "cellsmith/joint/joint_view.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "cellsmith/dialogs/dialog_frame.h"
#include "cellsmith/dialogs/input_field.h"
#include "cellsmith/edit/canvas_edits.h"
#include "cellsmith/screen/console.h"
#include "cellsmith/screen/pointer.h"
#include "cellsmith/screen/refresh.h"
#include "cellsmith/screen/screen_fit.h"
#include "cellsmith/screen/status_line.h"
#include "cellsmith/screen/viewport.h"
#include "platform/text/text_screen.h"
#include "platform/text/timer.h"

namespace cellsmith::joint {
namespace {

constexpr int64_t kNoticeMicros = 4 * 1000 * 1000;
// The notice takes the screen's last row, over the status line.
int16_t NoticeRow() { return int16_t(platform::ScreenRows() - 1); }
constexpr int kBoxX = 15;
constexpr int kBoxY = 5;
constexpr int kBoxW = 52;
// The chat box, 1-based as the console counts: the key list's place and
// width. Above its lines the frame's title rows and a row saying how many
// are kept; below them the frame's two rows.
constexpr int kChatX = 3;
constexpr int kChatY = 1;
constexpr int kChatW = 76;
constexpr int kChatRowsAround = 6;
// 68 columns: text starts at column kChatX + 4 = 7 and ends at 74, four columns in from either
// edge of a frame that spans 3 to 78.
constexpr int kChatTextW = kChatW - 8;
constexpr const char* kContinued = "  ";

std::string Fitted(std::string text, int width) {
  // Cuts a longer text and pads a shorter one, so printing it covers whatever stood in the field
  // before.
  text.resize(size_t(width), ' ');
  return text;
}

uint8_t* ScreenCell(int row, int column) {
  // Two bytes to a cell, the character and then its attribute; row and column count from 0.
  return platform::ScreenMemory() + row * platform::ScreenRowBytes() + column * 2;
}

std::string NameOf(const JointView& view, uint8_t id) {
  for (const ArtistEntry& a : view.roster) {
    if (a.id == id) return a.name;
  }
  // Reached when a message names an artist the roster doesn't list. The wording matches the name
  // the server gives a nameless artist.
  return "artist " + std::to_string(id);
}

uint8_t ColourOf(const JointView& view, uint8_t id) {
  for (const ArtistEntry& a : view.roster) {
    if (a.id == id) return a.colour;
  }
  return 0x70;
}

bool Ask(const Document& document, const EditSession& session, const std::string& first,
         const std::string& second) {
  DrawDialogFrame(kBoxX, kBoxY, "Joint:", "", kBoxW, 8);
  HidePointer();
  SetTextColour(10, 0);
  PlaceTextCursor(kBoxY + 3, kBoxX + 3);
  PrintText(first.substr(0, kBoxW - 6));
  PlaceTextCursor(kBoxY + 5, kBoxX + 3);
  PrintText(second.substr(0, kBoxW - 6));
  ShowPointer();
  Key key = UpperCaseKey(WaitForKey());
  RepaintViewport(document, session);
  // Any key other than Y, in either case, counts as no.
  return key == "Y";
}

void KeepChatLine(JointView& view, const std::string& line) {
  view.chat.push_back(line);
  if (view.chat.size() > kKeptChatLines) view.chat.erase(view.chat.begin());
}

// A line longer than the box goes on in the rows under it, indented.
std::vector<std::string> ChatRows(const std::vector<std::string>& chat) {
  std::vector<std::string> rows;
  const size_t width = size_t(kChatTextW);
  const size_t rest = width - std::string(kContinued).size();
  for (const std::string& line : chat) {
    rows.push_back(line.substr(0, width));
    // The first row takes 68 characters and each further one 66 after the indent: a line of 150
    // fills rows from 0, 68 and 134. An empty line still takes one row.
    for (size_t at = width; at < line.size(); at += rest) {
      rows.push_back(kContinued + line.substr(at, rest));
    }
  }
  return rows;
}

void ShowChatPage(const std::vector<std::string>& rows, size_t lines, int first, int perPage,
                  int top) {
  std::string place = lines == 0   ? "Nothing said yet"
                      : lines == 1 ? "1 line kept"
                                   : std::to_string(lines) + " lines kept";
  // lines counts what was said, while rows counts those lines after wrapping; only the rows decide
  // whether there is anything to scroll.
  if (int(rows.size()) > perPage) place += ": PgUp and PgDn scroll";
  HidePointer();
  PrintAt(top + 3, kChatX + 4, Fitted(place, kChatTextW), 8, 0);
  for (int i = 0; i < perPage; ++i) {
    size_t at = size_t(first + i);
    // Rows past the end are printed as blanks, or the previous page would show through.
    PrintAt(top + 4 + i, kChatX + 4, Fitted(at < rows.size() ? rows[at] : "", kChatTextW), 10, 0);
  }
  ShowPointer();
}

}  // namespace

void MoveMarker(JointView& view, uint8_t id, int16_t column, int16_t line) {
  // The artist's own cursor is already on screen, so it gets no marker.
  if (id == view.self) return;
  for (Marker& m : view.markers) {
    if (m.id == id) {
      m.column = column;
      m.line = line;
      return;
    }
  }
  view.markers.push_back(Marker{id, column, line});
}

void TakeRoster(JointView& view, const std::vector<ArtistEntry>& roster, uint8_t self) {
  auto has = [](const std::vector<ArtistEntry>& list, uint8_t id) {
    return std::any_of(list.begin(), list.end(), [id](const ArtistEntry& a) { return a.id == id; });
  };
  std::string news;
  for (const ArtistEntry& a : roster) {
    // An empty old roster means this editor has only just joined: those it finds there are not
    // announced as new.
    if (a.id != self && !has(view.roster, a.id) && !view.roster.empty()) {
      news += a.name + " joined. ";
    }
  }
  for (const ArtistEntry& a : view.roster) {
    if (!has(roster, a.id)) news += a.name + " left. ";
  }
  // Replaced only after both comparisons, which need the old list to tell who came and who left.
  view.roster = roster;
  // Without this the marker of someone who left would stay on the canvas, and pass to the next
  // artist given the same id.
  std::erase_if(view.markers, [&](const Marker& m) { return !has(roster, m.id); });
  if (!news.empty()) ShowNotice(view, "Joint: " + news);
}

void ShowNotice(JointView& view, const std::string& text) {
  view.notice = text;
  // A new notice replaces the one showing and starts the four seconds again.
  view.noticeUntil = platform::NowMicros() + kNoticeMicros;
}

void ShowChatLine(JointView& view, uint8_t artist, const std::string& text) {
  // The name is written into the line now, so the kept chat still shows it after the artist has
  // left and the id is someone else's.
  std::string line = NameOf(view, artist) + ": " + text;
  KeepChatLine(view, line);
  ShowNotice(view, line);
}

// The first visible ASCII character in upper case, so " bob" gives B. With 0 for a name that has
// none, DrawMarkers leaves the art's own character and changes just its colour. The casts matter
// because the ctype functions don't accept negative values.
char MarkerLetter(const std::string& name) {
  for (char c : name) {
    if (std::isgraph(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80) {
      return char(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return 0;
}

void DrawMarkers(JointView& view, const Document& document, const EditSession& session) {
  const Canvas& canvas = document.canvas;
  const Viewport& port = session.viewport;
  // Art wider than the screen shows from leftColumn on.
  int shownColumns = std::min(canvas.columns - port.leftColumn, platform::ScreenColumns());
  HidePointer();
  // All old markers are taken back before any new one is drawn, or restoring one could wipe
  // another just placed. A spot is a place on the screen, so it is looked up through the present
  // viewport and gets the art that belongs there after scrolling.
  for (const MarkedSpot& spot : view.drawn) {
    int line = port.topLine + spot.row;
    int column = port.leftColumn + spot.column;
    // The viewport may have become shorter since; rows under it are not its to repaint.
    if (spot.row > port.lastRow) continue;
    uint8_t* cell = ScreenCell(spot.row, spot.column);
    // On an 80-column screen, a canvas of 160 columns shown from column 100 has min(60, 80) = 60
    // columns to show; cells right of them have no art to restore.
    if (line <= canvas.LastLine() && spot.column < shownColumns) {
      cell[0] = CanvasCell(canvas, column, line)[0];
      cell[1] = CanvasCell(canvas, column, line)[1];
    }
  }
  view.drawn.clear();
  for (const Marker& m : view.markers) {
    int row = m.line - port.topLine;
    int column = m.column - port.leftColumn;
    if (row < 0 || row > port.lastRow || column < 0 || column >= shownColumns ||
        m.line > canvas.LastLine()) {
      continue;
    }
    uint8_t* cell = ScreenCell(row, column);
    char letter = MarkerLetter(NameOf(view, m.id));
    if (letter != 0) cell[0] = uint8_t(letter);
    cell[1] = ColourOf(view, m.id);
    view.drawn.push_back(MarkedSpot{int16_t(row), int16_t(column)});
  }
  ShowPointer();
}

void KeepNotice(JointView& view, const Document& document, const EditSession& session) {
  if (view.notice.empty()) return;
  // Written again on each call while its time lasts, so it returns if other drawing has covered
  // it.
  if (platform::NowMicros() < view.noticeUntil) {
    std::string line = (" " + view.notice).substr(0, platform::ScreenColumns());
    line.resize(size_t(platform::ScreenColumns()), ' ');
    int16_t row = NoticeRow();
    int16_t column = 0;
    HidePointer();
    WriteTextAt(line, row, column, 15, 1);
    ShowPointer();
    view.noticeShown = true;
    return;
  }
  view.notice.clear();
  // A notice that ran out before it was ever drawn has covered nothing, so nothing needs
  // repainting.
  if (!view.noticeShown) return;
  view.noticeShown = false;
  // The notice lay over the last row: the status line is drawn back if there is one, otherwise the
  // art.
  if (session.statusLine != 0) {
    DrawStatusFrame(session.statusLine);
  } else {
    RepaintViewport(document, session);
  }
  RefreshAfterCommand(document, session);
}

void ShowRoster(const JointView& view, const Document& document, const EditSession& session) {
  int rows = int(view.roster.size());
  DrawDialogFrame(kBoxX, kBoxY, "In the joint:", "J", kBoxW, rows + 5);
  HidePointer();
  for (int i = 0; i < rows; ++i) {
    const ArtistEntry& a = view.roster[size_t(i)];
    // Screen rows count from 0, the frame's from 1: its first line inside
    // is the frame's fourth row.
    int16_t row = int16_t(kBoxY + 2 + i);
    int16_t column = int16_t(kBoxX + 2);
    // A patch in the artist's marker background: the upper half of the attribute, so 0x4F gives 4.
    WriteTextAt("  ", row, column, 0, a.colour >> 4);
    column = int16_t(column + 1);
    std::string name = a.name + (a.id == view.self ? " (you)" : "");
    WriteTextAt(name.substr(0, kBoxW - 10), row, column, 10, 0);
  }
  ShowPointer();
  WaitForKey();
  RepaintViewport(document, session);
}

bool AskRescueSave(const Document& document, const EditSession& session, const std::string& why) {
  std::string first = why;
  // Makes a sentence of the reason: "connection lost" is shown as "Connection lost."
  first[0] = char(std::toupper(static_cast<unsigned char>(first[0])));
  return Ask(document, session, first + ".", "Save the canvas here as a rescue file? (Y/N)");
}

bool AskLoadIntoJoint(const Document& document, const EditSession& session) {
  return Ask(document, session, "A load or New replaces everybody's canvas.",
             "Go on in the joint? (Y/N)");
}

std::string AskChatLine(const JointView& view, const Document& document,
                        const EditSession& session) {
  std::vector<std::string> rows = ChatRows(view.chat);
  // The box stays over the viewport and off the field's row, so repainting
  // the viewport takes it away whole. A shorter display shows the field on
  // the dialog's last row and the rows above it that fit: the box takes
  // those, so that the last lines are seen with the field.
  int shown = DialogRowsShown();
  TakeDialogScreen();
  int fieldRow = NoticeRow() + 1;  // the screen's last row, 1-based
  bool panned = shown < platform::kScreenRows;
  // The box ends just above the field. With the field on row 20 and 15 rows shown, top is 6 and
  // room is 14, which is rows 6 to 19.
  int top = panned ? fieldRow - shown + 1 : kChatY;
  int room =
      panned ? shown - 1 : std::min(session.viewport.lastRow + 1, int(NoticeRow())) - kChatY + 1;
  // At least one row of chat is shown however little room there is. With room 24, 10 rows of chat
  // make a box of 16 that holds them all; 40 rows make one of 24 with 18 to a page, and last is
  // 22.
  int height = std::max(kChatRowsAround + 1, std::min(int(rows.size()) + kChatRowsAround, room));
  int perPage = height - kChatRowsAround;
  int last = std::max(0, int(rows.size()) - perPage);
  // Opens on the newest lines; PgUp goes back from there.
  int first = last;
  DrawDialogFrame(kChatX, top, "Chat:", "Alt+K", kChatW, height);
  ShowChatPage(rows, view.chat.size(), first, perPage, top);
  // Handed to InputField so the chat can be scrolled while a line is being typed. first stays
  // between 0 and last, so the last page is always a full one when there are rows enough.
  auto scroll = [&](const Key& key) {
    if (key == platform::ExtendedKey(platform::ScanCode::PgUp)) {
      first = std::max(0, first - perPage);
    } else if (key == platform::ExtendedKey(platform::ScanCode::PgDn)) {
      first = std::min(last, first + perPage);
    } else {
      return;
    }
    ShowChatPage(rows, view.chat.size(), first, perPage, top);
  };
  HidePointer();
  PrintAt(fieldRow, 1, std::string(size_t(platform::ScreenColumns()), ' '), 15, 1);
  PrintAt(fieldRow, 2, "Say:", 14, 1);
  ShowPointer();
  std::string line = InputField(7, fieldRow, kFieldGlyph, int(kMaxTextBytes), "", 15, 1, 14, 1, "",
                                platform::ScreenColumns() - 8, scroll);
  RepaintViewport(document, session);
  // The field covered the screen's last row, which repainting the viewport doesn't give back when
  // a status line is on.
  if (session.statusLine != 0) DrawStatusFrame(session.statusLine);
  // Esc and an empty line both come back as "", which the caller can take as nothing to say.
  return line == kEscText ? "" : line;
}

}  // namespace cellsmith::joint
