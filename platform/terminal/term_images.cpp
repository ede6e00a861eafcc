#include "platform/terminal/term_images.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/terminal/term_sequences.h"

namespace platform::term {
namespace {

// The protocol's longest payload in one escape code; a multiple of 4, so
// each chunk is whole base64.
constexpr size_t kChunkChars = 4096;
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The reference picture's image and placement ids; the player's picture
// has another.
constexpr char kReferenceImage[] = "i=5371";
constexpr char kReferencePlacementId[] = "p=1";
// Below INT32_MIN / 2 the picture goes under cells with a background colour
// of their own too, not only under the text.
constexpr char kUnderBackgrounds[] = "z=-1073741825";

// The text mode's cell in the pixels a placement is counted in.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

}  // namespace

std::string Base64(const std::string& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    size_t left = bytes.size() - i;
    uint32_t bits = uint32_t(uint8_t(bytes[i])) << 16;
    if (left > 1) bits |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    if (left > 2) bits |= uint8_t(bytes[i + 2]);
    text += kBase64[bits >> 18];
    text += kBase64[(bits >> 12) & 63];
    text += left > 1 ? kBase64[(bits >> 6) & 63] : '=';
    text += left > 2 ? kBase64[bits & 63] : '=';
  }
  return text;
}

void AppendKittyTransfer(const std::string& keys, const std::string& payload, std::string& out) {
  size_t at = 0;
  do {
    size_t length = std::min(payload.size() - at, kChunkChars);
    bool more = at + length < payload.size();
    out += kKittyStart;
    if (at == 0) out += keys + ",";
    out += more ? "m=1,q=2;" : "m=0,q=2;";
    out.append(payload, at, length);
    out += kSt;
    at += length;
  } while (at < payload.size());
}

bool InsideMultiplexer(const char* term, const char* tmux, const char* sty) {
  std::string_view t = term ? term : "";
  return (tmux && *tmux) || (sty && *sty) || t.rfind("screen", 0) == 0 || t.rfind("tmux", 0) == 0;
}

void AppendReferenceTransfer(const ReferencePicture& picture, std::string& out) {
  AppendKittyTransfer(std::string("a=t,f=100,") + kReferenceImage, Base64(picture.png), out);
}

void AppendReferencePlacement(const ReferencePlacement& p, int width, int height, int topRow,
                              int shownRows, int shownColumns, std::string& out) {
  int scale = p.scalePercent;
  // The picture's box and the area's part on the terminal, in the text
  // mode's pixels of the frame.
  int64_t left = int64_t(p.column) * kCellWidth;
  int64_t top = int64_t(p.row) * kCellHeight;
  int64_t right = scale > 0 ? left + int64_t(width) * scale / 100 : left;
  int64_t bottom = scale > 0 ? top + int64_t(height) * scale / 100 : top;
  int64_t areaLeft = int64_t(std::max(p.areaColumn, 0)) * kCellWidth;
  int64_t areaTop = int64_t(std::max(p.areaRow, topRow)) * kCellHeight;
  int64_t areaRight = int64_t(std::min(p.areaColumn + p.areaColumns, shownColumns)) * kCellWidth;
  int64_t areaBottom = int64_t(std::min(p.areaRow + p.areaRows, topRow + shownRows)) * kCellHeight;
  int64_t x0 = std::max(left, areaLeft);
  int64_t y0 = std::max(top, areaTop);
  int64_t x1 = std::min(right, areaRight);
  int64_t y1 = std::min(bottom, areaBottom);
  if (x1 <= x0 || y1 <= y0) {
    AppendReferenceRemoval(true, out);
    return;
  }
  // Both starts lie on cell edges (the picture moves by cells, the area is
  // cells); an end inside a cell is drawn to that cell's edge.
  int column = int(x0 / kCellWidth);
  int row = int(y0 / kCellHeight) - topRow;
  int columns = int((x1 - x0 + kCellWidth - 1) / kCellWidth);
  int rows = int((y1 - y0 + kCellHeight - 1) / kCellHeight);
  int64_t sourceX = (x0 - left) * 100 / scale;
  int64_t sourceY = (y0 - top) * 100 / scale;
  int64_t sourceW =
      std::max<int64_t>(1, std::min<int64_t>((x1 - x0) * 100 / scale, width - sourceX));
  int64_t sourceH =
      std::max<int64_t>(1, std::min<int64_t>((y1 - y0) * 100 / scale, height - sourceY));
  char keys[200];
  std::snprintf(keys, sizeof keys,
                "\x1b[%d;%dH\x1b_Ga=p,%s,%s,x=%lld,y=%lld,w=%lld,h=%lld,c=%d,r=%d,%s,C=1,q=2\x1b\\",
                row + 1, column + 1, kReferenceImage, kReferencePlacementId,
                static_cast<long long>(sourceX), static_cast<long long>(sourceY),
                static_cast<long long>(sourceW), static_cast<long long>(sourceH), columns, rows,
                kUnderBackgrounds);
  out += kSaveCursor;
  out += keys;
  out += kRestoreCursor;
}

void AppendReferenceRemoval(bool keepPicture, std::string& out) {
  out += kKittyStart;
  out += keepPicture ? "a=d,d=i," : "a=d,d=I,";
  out += kReferenceImage;
  out += ",q=2";
  out += kSt;
}

}  // namespace platform::term
