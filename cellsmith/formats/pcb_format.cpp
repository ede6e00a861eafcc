#include "cellsmith/formats/pcb_format.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "cellsmith/formats/ansi_colour.h"
#include "cellsmith/formats/ansi_reader.h"
#include "cellsmith/formats/content_bytes.h"

namespace cellsmith {
namespace {

// PCB screens are a few kilobytes; this holds the tallest canvas of codes.
constexpr size_t kMostPcbBytes = size_t(64) << 20;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::toupper(static_cast<unsigned char>(c)));
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::string Rendition(int attribute) {
  int foreground = attribute & 15;
  int background = attribute >> 4;
  char text[32];
  std::snprintf(text, sizeof text, "\x1b[0;%s%s3%d;4%dm", foreground >= 8 ? "1;" : "",
                background >= 8 ? "5;" : "", kAnsiColour[foreground & 7],
                kAnsiColour[background & 7]);
  return text;
}

// "@POS:n@" at `at`: its column, or -1 when the text is no such code.
int Position(std::string_view pcb, size_t at, size_t& length) {
  constexpr std::string_view kOpen = "@POS:";
  if (pcb.substr(at, kOpen.size()) != kOpen) return -1;
  size_t i = at + kOpen.size();
  int column = 0;
  size_t digits = 0;
  while (i < pcb.size() && std::isdigit(static_cast<unsigned char>(pcb[i])) && digits < 4) {
    column = column * 10 + (pcb[i] - '0');
    ++i;
    ++digits;
  }
  if (digits == 0 || i >= pcb.size() || pcb[i] != '@') return -1;
  length = i + 1 - at;
  return column;
}

// The ANSI text played as a file: an anonymous file in memory, so the
// reader's own way through a file serves.
int PlayAnsi(Document& document, const std::string& ansi, const PlayWatcher* watcher) {
  int fd = ::memfd_create("pcb-as-ansi", MFD_CLOEXEC);
  if (fd < 0) return errno;
  size_t done = 0;
  while (done < ansi.size()) {
    ssize_t n = ::write(fd, ansi.data() + done, ansi.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int error = errno == 0 ? EIO : errno;
      ::close(fd);
      return error;
    }
    done += size_t(n);
  }
  // The record was read from the file itself; the text in memory has none.
  SauceRecord sauce = document.sauce;
  bool hasSauce = document.hasSauce;
  int error = LoadAnsi(document, "/proc/self/fd/" + std::to_string(fd), watcher);
  ::close(fd);
  document.sauce = sauce;
  document.hasSauce = hasSauce;
  return error;
}

}  // namespace

std::string PcbToAnsi(std::string_view pcb) {
  std::string out;
  out.reserve(pcb.size());
  for (size_t i = 0; i < pcb.size();) {
    if (pcb[i] != '@') {
      out += pcb[i++];
      continue;
    }
    if (i + 3 < pcb.size() && (pcb[i + 1] == 'X' || pcb[i + 1] == 'x')) {
      int high = HexDigit(pcb[i + 2]);
      int low = HexDigit(pcb[i + 3]);
      if (high >= 0 && low >= 0) {
        out += Rendition(high << 4 | low);
        i += 4;
        continue;
      }
    }
    if (pcb.substr(i, 5) == "@CLS@") {
      out += "\x1b[2J";
      i += 5;
      continue;
    }
    size_t length = 0;
    int column = Position(pcb, i, length);
    if (column >= 0) {
      // To the line's start (a lone CR is a character to the reader),
      // then right.
      out += "\x1b[999D";
      if (column > 1) out += "\x1b[" + std::to_string(column - 1) + "C";
      i += length;
      continue;
    }
    out += pcb[i++];
  }
  return out;
}

int LoadPcb(Document& document, const std::string& fileName, const PlayWatcher* watcher) {
  std::vector<uint8_t> bytes;
  if (int error = ReadContentBytes(document, fileName, kMostPcbBytes, bytes)) return error;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return PlayAnsi(document, PcbToAnsi(text), watcher);
}

}  // namespace cellsmith
