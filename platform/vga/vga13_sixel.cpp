#include "platform/vga/vga13_sixel.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/terminal/term_sequences.h"
#include "platform/vga/vga13.h"

namespace platform {
namespace {

constexpr int kBand = 6;  // pixel rows of one sixel

// A 6-bit DAC value as the percentage a colour register takes.
int Percent(uint8_t v) { return ((v & 63) * 100 + 31) / 63; }

// `count` sixels of the same pattern; DECGRI's repeat is shorter from 4 on.
void AppendRun(char sixel, int count, std::string& out) {
  if (count <= 0) return;
  if (count > 3) {
    char repeat[16];
    std::snprintf(repeat, sizeof repeat, "!%d", count);
    out += repeat;
    out += sixel;
  } else {
    out.append(size_t(count), sixel);
  }
}

// Where each screen pixel of the area takes its picture pixel from.
std::vector<int> SourceOf(int shown, int source) {
  std::vector<int> from(static_cast<size_t>(shown));
  for (int i = 0; i < shown; ++i) from[size_t(i)] = i * source / shown;
  return from;
}

}  // namespace

void RenderSixel(const uint8_t* pixels, const uint8_t* dac, const term_size& size,
                 image_state& state, std::string& out) {
  picture_area area = SixelArea(size);
  std::string clear;
  pixel_box box = TakePictureChange(pixels, dac, area, state, clear);
  if (box.empty()) return;
  std::vector<int> column_of = SourceOf(area.width, kVgaWidth);
  std::vector<int> line_of = SourceOf(area.height, kVgaHeight);
  // The change in screen pixels, widened to whole cells: an image starts at
  // a cell's corner, and some terminals (mlterm) blank the rest of a cell
  // it covers in part. Without cell sizes, the whole picture.
  int left = 0;
  int top = 0;
  int right = area.width;
  int bottom = area.height;
  if (clear.empty() && area.cell_width > 0 && area.cell_height > 0) {
    while (left < area.width && column_of[size_t(left)] < box.x0) ++left;
    while (right > left && column_of[size_t(right - 1)] >= box.x1) --right;
    while (top < area.height && line_of[size_t(top)] < box.y0) ++top;
    while (bottom > top && line_of[size_t(bottom - 1)] >= box.y1) --bottom;
    left -= left % area.cell_width;
    top -= top % area.cell_height;
    right = std::min(area.width, (right + area.cell_width - 1) / area.cell_width * area.cell_width);
    bottom = std::min(area.height,
                      (bottom + area.cell_height - 1) / area.cell_height * area.cell_height);
    if (right <= left || bottom <= top) return;  // scaled down, no screen pixel changed
  }
  int width = right - left;
  out += term::kBeginFrame;
  out += clear;
  AppendCursorTo(area.row + (area.cell_height > 0 ? top / area.cell_height : 0),
                 area.column + (area.cell_width > 0 ? left / area.cell_width : 0), out);
  // Aspect 1:1, pixels left alone where a sixel has no bit (every pixel gets
  // one), then the size.
  char seq[64];
  std::snprintf(seq, sizeof seq, "\x1bP9;1q\"1;1;%d;%d", width, bottom - top);
  out += seq;

  // Registers for the colours in the band only.
  bool used[256] = {};
  for (int y = top; y < bottom; ++y) {
    const uint8_t* line = pixels + line_of[size_t(y)] * kVgaWidth;
    for (int x = left; x < right; ++x) used[line[column_of[size_t(x)]]] = true;
  }
  for (int c = 0; c < 256; ++c) {
    if (!used[c]) continue;
    const uint8_t* e = dac + c * 3;
    std::snprintf(seq, sizeof seq, "#%d;2;%d;%d;%d", c, Percent(e[0]), Percent(e[1]),
                  Percent(e[2]));
    out += seq;
  }

  // Each band: per colour in it, its sixels across, runs repeated; the
  // colours overlay one another from the band's left edge ($).
  std::vector<uint8_t> bits(size_t(256) * size_t(width));
  for (int y = top; y < bottom; y += kBand) {
    int first[256];  // of each colour, its first and last column in the band
    int last[256];
    std::fill(first, first + 256, -1);
    std::fill(last, last + 256, -1);
    for (int row = 0; row < kBand && y + row < bottom; ++row) {
      const uint8_t* line = pixels + line_of[size_t(y + row)] * kVgaWidth;
      for (int x = 0; x < width; ++x) {
        int c = line[column_of[size_t(left + x)]];
        bits[size_t(c) * size_t(width) + size_t(x)] |= uint8_t(1 << row);
        if (first[c] < 0 || x < first[c]) first[c] = x;
        if (x > last[c]) last[c] = x;
      }
    }
    bool any = false;
    for (int c = 0; c < 256; ++c) {
      if (first[c] < 0) continue;
      if (any) out += '$';
      any = true;
      std::snprintf(seq, sizeof seq, "#%d", c);
      out += seq;
      uint8_t* row_bits = &bits[size_t(c) * size_t(width)];
      AppendRun('?', first[c], out);
      char run = 0;
      int count = 0;
      for (int x = first[c]; x <= last[c]; ++x) {
        char sixel = char('?' + row_bits[x]);
        row_bits[x] = 0;
        if (sixel != run) {
          AppendRun(run, count, out);
          run = sixel;
          count = 0;
        }
        ++count;
      }
      AppendRun(run, count, out);
    }
    if (y + kBand < bottom) out += '-';
  }
  out += "\x1b\\";
  out += term::kEndFrame;
}

}  // namespace platform
