/*
 * Settles how a terminal can show the 320 x 200 picture, where it stands and how much of a frame
 * has to be sent. Terminal replies become a protocol, a cell size and a colour answer; a terminal
 * size becomes a picture_area by the kitty or the sixel rules. That area goes on to
 * TakePictureChange, which compares the frame with the caller's image_state and updates it.
 * Nothing is kept here between calls, so the caller must carry the same image_state from frame to
 * frame.
 */
#include "platform/vga/vga13_picture.h"

#include <cstdio>

#include "platform/terminal/term_answers.h"
#include "platform/terminal/term_query.h"
#include "platform/terminal/term_sequences.h"
#include "platform/vga/vga13.h"
#include "platform/vga/vga13_dump.h"

namespace platform {
namespace {

// XTWINOPS 16: the cell's size in pixels, answered as CSI 6 ; h ; w t.
constexpr char kAskCellSize[] = "\x1b[16t";

// The kitty query's answer when the image could be loaded.
constexpr char kProbeAnswer[] = "\x1b_Gi=3713;OK\x1b\\";

// Mode 0x13 shows 320 x 200 pixels on a 4:3 screen.
constexpr int kShownWidth = 4;
constexpr int kShownHeight = 3;

// Rows the picture may take: the bottom line is for text, as the BIOS
// teletype writes over the picture there.
int PictureRows(const term_size& size) { return size.rows > 1 ? size.rows - 1 : size.rows; }

}  // namespace

// The image id must match the one in kProbeAnswer, which is searched for as a whole.
std::string_view PictureProbe() { return "\x1b_Gi=3713,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"; }

picture_protocol PictureProtocolFrom(std::string_view replies) {
  // Tested first, so a terminal that offers both protocols gets kitty.
  if (replies.find(kProbeAnswer) != std::string_view::npos) return picture_protocol::kKitty;
  size_t answer = term::FindAttributesAnswer(replies);
  if (answer == std::string_view::npos) return picture_protocol::kHalfBlocks;
  // ESC [ ? class ; feature ; ... c: feature 4 is sixel graphics.
  size_t at = replies.find(';', answer);
  size_t end = replies.find('c', answer);
  // Whole fields are compared, so 14 or 42 does not pass for 4. In ESC [ ? 62 ; 4 c the field
  // after the class is "4": sixel. Running out of separators gives npos, which ends the loop.
  while (at < end) {
    size_t next = replies.find_first_of(";c", at + 1);
    if (replies.substr(at + 1, next - at - 1) == "4") return picture_protocol::kSixel;
    at = next;
  }
  return picture_protocol::kHalfBlocks;
}

picture_terminal AskPictureTerminal(int input_fd, int output_fd, bool ask_images, bool ask_colour,
                                    int timeout_ms) {
  std::string questions = ask_images ? std::string(PictureProbe()) : std::string();
  questions += kAskCellSize;
  if (ask_colour) questions += term::kAskRgbColour;
  std::string replies;
  bool answered = term::AskTerminal(input_fd, output_fd, questions, timeout_ms, replies);
  // Parsed even when the call reports failure; answered records that separately.
  picture_terminal found = PictureTerminalFrom(replies);
  found.answered = answered;
  return found;
}

picture_terminal PictureTerminalFrom(std::string_view replies) {
  picture_terminal found;
  found.protocol = PictureProtocolFrom(replies);
  // TakeAnswers works on a copy, so the search below still sees the full replies.
  std::string rest(replies);
  term::TerminalAnswers answers;
  term::TakeAnswers(rest, answers);
  found.rgb_colour = answers.rgbColour;
  // CSI 6 ; height ; width t
  for (size_t at = replies.find("\x1b[6;"); at != std::string_view::npos;
       at = replies.find("\x1b[6;", at + 1)) {
    // ESC [ 6 ; 20 ; 10 t gives height 20, width 10. The 10000 limit keeps long digit runs from
    // overflowing; a malformed or zero size is skipped, and a later valid answer replaces an
    // earlier one.
    int height = 0;
    int width = 0;
    size_t i = at + 4;
    while (i < replies.size() && replies[i] >= '0' && replies[i] <= '9' && height < 10000) {
      height = height * 10 + (replies[i++] - '0');
    }
    if (i >= replies.size() || replies[i++] != ';') continue;
    while (i < replies.size() && replies[i] >= '0' && replies[i] <= '9' && width < 10000) {
      width = width * 10 + (replies[i++] - '0');
    }
    if (i < replies.size() && replies[i] == 't' && width > 0 && height > 0) {
      found.cell_width = width;
      found.cell_height = height;
    }
  }
  return found;
}

picture_area KittyArea(const term_size& size) {
  picture_area area;
  // Without pixel sizes, a cell is taken as twice as tall as wide.
  bool known = size.x_pixels >= size.columns && size.y_pixels >= size.rows;
  area.cell_width = known ? size.x_pixels / size.columns : 1;
  area.cell_height = known ? size.y_pixels / size.rows : 2;
  int rows = PictureRows(size);
  area.rows = rows;
  // 80 x 24 cells without pixel sizes: 23 rows * 2 * 4 / 3 gives 61 columns, starting at column
  // 10.
  area.columns = rows * area.cell_height * kShownWidth / (kShownHeight * area.cell_width);
  if (area.columns > size.columns) {
    // Too wide, so the width decides instead: 40 x 24 cells give 40 columns and 40 * 3 / 8 = 15
    // rows.
    area.columns = size.columns;
    area.rows = area.columns * area.cell_width * kShownHeight / (kShownWidth * area.cell_height);
  }
  if (area.columns < 1) area.columns = 1;
  if (area.rows < 1) area.rows = 1;
  area.column = (size.columns - area.columns) / 2 + 1;
  area.row = (rows - area.rows) / 2 + 1;
  area.width = kVgaWidth;
  area.height = kVgaHeight;
  // The 1:2 guess served the ratio only; callers must still see the size as unknown.
  if (!known) area.cell_width = area.cell_height = 0;
  return area;
}

picture_area SixelArea(const term_size& size) {
  picture_area area;
  area.width = kVgaWidth;
  area.height = kVgaWidth * kShownHeight / kShownWidth;
  // Without pixel sizes: at the top left, at the smallest size.
  if (size.x_pixels < size.columns || size.y_pixels < size.rows) return area;
  area.cell_width = size.x_pixels / size.columns;
  area.cell_height = size.y_pixels / size.rows;
  int rows = PictureRows(size);
  int room_width = size.columns * area.cell_width;
  int room_height = rows * area.cell_height;
  // The tighter direction sets the factor: a room of 1000 x 600 allows 3 across but 2 down, giving
  // 640 x 480.
  int factor = room_width / area.width;
  if (room_height / area.height < factor) factor = room_height / area.height;
  if (factor >= 1) {
    area.width *= factor;
    area.height *= factor;
  } else {
    // Less than 320 x 240 of room: 300 x 160 is limited by its height and gives 213 x 159.
    area.width = room_width;
    if (area.width * kShownHeight > room_height * kShownWidth) {
      area.width = room_height * kShownWidth / kShownHeight;
    }
    area.height = area.width * kShownHeight / kShownWidth;
    if (area.width < 1 || area.height < 1) area.width = area.height = 1;
  }
  // Rounded up, since a partly covered cell is still occupied.
  area.columns = (area.width + area.cell_width - 1) / area.cell_width;
  area.rows = (area.height + area.cell_height - 1) / area.cell_height;
  area.column = (size.columns - area.columns) / 2 + 1;
  area.row = (rows - area.rows) / 2 + 1;
  if (area.column < 1) area.column = 1;
  if (area.row < 1) area.row = 1;
  return area;
}

uint32_t VgaRgb(const uint8_t* dac, uint8_t index) {
  const uint8_t* e = dac + index * 3;
  return uint32_t(DacTo8Bit(e[0])) << 16 | uint32_t(DacTo8Bit(e[1])) << 8 | DacTo8Bit(e[2]);
}

// Marks pixels as sent while comparing, so the caller must send the returned box; a dropped one
// would not be reported again.
pixel_box TakePictureChange(const uint8_t* pixels, const uint8_t* dac, const picture_area& area,
                            image_state& state, std::string& out) {
  uint32_t palette[256];
  for (int c = 0; c < 256; ++c) palette[c] = VgaRgb(dac, uint8_t(c));
  // Starts inside out, so it stays empty when no pixel differs; one change at (5, 7) makes it 5,
  // 7, 6, 8.
  pixel_box box{kVgaWidth, kVgaHeight, 0, 0};
  bool fresh = !state.valid || !(state.area == area) || state.shown.size() != kVgaBytes;
  if (fresh) {
    out += term::kResetColours;
    out += term::kClearScreen;
    state.shown.resize(kVgaBytes);
  }
  for (int y = 0; y < kVgaHeight; ++y) {
    const uint8_t* line = pixels + y * kVgaWidth;
    uint32_t* shown = &state.shown[size_t(y) * kVgaWidth];
    for (int x = 0; x < kVgaWidth; ++x) {
      uint32_t rgb = palette[line[x]];
      // Colours are compared, not indices, so a DAC change alone counts as a change.
      if (shown[x] == rgb) continue;
      shown[x] = rgb;
      if (x < box.x0) box.x0 = x;
      if (x >= box.x1) box.x1 = x + 1;
      if (y < box.y0) box.y0 = y;
      box.y1 = y + 1;
    }
  }
  // After a clear, even pixels whose old colour happened to match must be sent.
  if (fresh) box = pixel_box{0, 0, kVgaWidth, kVgaHeight};
  state.valid = true;
  state.area = area;
  return box;
}

void AppendCursorTo(int row, int column, std::string& out) {
  char seq[32];
  std::snprintf(seq, sizeof seq, "\x1b[%d;%dH", row, column);
  out += seq;
}

}  // namespace platform
