#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/term_images.h"

namespace platform {

// What the terminal picture is drawn with: half-block cells everywhere, or
// pixels where the terminal takes images in-band.
enum class picture_protocol { kHalfBlocks, kSixel, kKitty };

// Asked of the terminal once, before the picture is drawn (with a device
// attributes request after it): the kitty protocol's query, a 1 x 1 image
// that the terminal checks but does not keep.
std::string_view PictureProbe();
// The protocol the answers to PictureProbe allow: kitty where it answered
// the query with OK, sixel where the device attributes list it (4), half
// blocks otherwise.
picture_protocol PictureProtocolFrom(std::string_view replies);

// What the terminal answered to the picture's questions.
struct picture_terminal {
  picture_protocol protocol = picture_protocol::kHalfBlocks;
  bool rgb_colour = false;  // it read an RGB colour back as it was given
  int cell_width = 0;       // pixels of a cell as CSI 16 t answered; 0 unknown
  int cell_height = 0;
  bool answered = false;  // the attributes answer came in time
};
// Inside tmux or screen the kitty query is not sent (term_images.h).
using term::InsideMultiplexer;

// Asks in one round trip: PictureProbe unless `ask_images` is off, the
// cell's size in pixels (CSI 16 t), and, where `ask_colour` (the
// environment does not say), whether the terminal takes an RGB colour (the
// text terminal's question). A terminal silent for `timeout_ms` gets half
// blocks and no 24-bit colour.
picture_terminal AskPictureTerminal(int input_fd, int output_fd, bool ask_images, bool ask_colour,
                                    int timeout_ms);
picture_terminal PictureTerminalFrom(std::string_view replies);

// The terminal as TIOCGWINSZ gives it; pixels 0 when it does not say.
struct term_size {
  int columns = 80;
  int rows = 24;
  int x_pixels = 0;
  int y_pixels = 0;
  bool operator==(const term_size&) const = default;
};

// Where the picture stands: cells (1-based, from the top left) and, for
// sixel, its size in screen pixels. The bottom line stays free for text.
struct picture_area {
  int column = 1;
  int row = 1;
  int columns = 0;  // cells covered
  int rows = 0;
  int width = 0;  // pixels
  int height = 0;
  int cell_width = 0;  // pixels of a cell; 0 when the terminal does not say
  int cell_height = 0;
  bool operator==(const picture_area&) const = default;
};

// Kitty scales the picture itself: the largest 4:3 box of cells.
picture_area KittyArea(const term_size& size);
// Sixel pixels are screen pixels: the picture scaled to 4:3 by a whole
// factor (320 x 240, 640 x 480, ...) where it fits, smaller where not.
picture_area SixelArea(const term_size& size);

// A rectangle of mode 0x13 pixels: x0 <= x < x1, y0 <= y < y1.
struct pixel_box {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// What an image picture has sent, so that the next sends only the change.
struct image_state {
  bool valid = false;  // false: the next render clears and sends everything
  picture_area area;
  std::vector<uint32_t> shown;  // 0xRRGGBB of each pixel as last sent
};

// The pixel through the DAC as 0xRRGGBB.
uint32_t VgaRgb(const uint8_t* dac, uint8_t index);

// Compares the picture with what was sent for `area` and notes it as sent.
// Returns the box that changed: the whole picture, after appending a clear
// of the screen to `out`, when nothing valid was sent for this area.
pixel_box TakePictureChange(const uint8_t* pixels, const uint8_t* dac, const picture_area& area,
                            image_state& state, std::string& out);

void AppendCursorTo(int row, int column, std::string& out);

}  // namespace platform
